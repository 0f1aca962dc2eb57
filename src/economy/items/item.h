#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "economy/items/item_config.h"
#include "platform/event/event.h"
#include "platform/serialization/binary_serializer.h"

namespace Snippets::Items::Demo {

/// An amount of one kind of item. Amounts are floats; Add keeps what it gives within
/// [0, SavedBounds::kMaxItemCount] (and a kind with a cap within [0, cap]), and Subtract never
/// takes more than there is, so a count is always one a save may hold.
///
/// An item may know its kind only by id (a loaded save, a recipe written in data) until an
/// inventory binds it to the kind's asset. Copies carry the kind and the amount, not the
/// listeners of OnValueChanged.
class Item {
public:
    Item() = default;
    explicit Item(std::shared_ptr<const ItemConfig> config) { SetConfig(std::move(config)); }
    Item(std::shared_ptr<const ItemConfig> config, float count) : count(count) { SetConfig(std::move(config)); }
    /// A kind known by its id only.
    Item(std::string id, float count) : id(std::move(id)), count(count) {}
    Item(const Item& other) : config_(other.config_), id(other.id), count(other.count) {}
    Item& operator=(const Item& other);

    const ItemConfig* Config() const { return config_.get(); }
    /// The kind's id; follows the kind when one is set.
    const std::string& Id() const;
    float Count() const { return count; }

    /// Binds the item to its kind and takes the kind's id.
    void SetConfig(std::shared_ptr<const ItemConfig> config);

    void Add(float amount);
    /// Adds other's amount if it is of the same kind; otherwise logs an error and changes nothing.
    void Add(const Item& other);
    /// Takes `amount` away if there is that much; otherwise logs an error and changes nothing.
    void Subtract(float amount);
    void Subtract(const Item& other);
    /// There is at least `amount`.
    bool CompareCount(float amount) const { return amount <= count; }
    /// Same kind, and at least other's amount.
    bool CompareCount(const Item& other) const;

    /// Raised with the new amount after every change.
    Event<float> OnValueChanged;

    template <class Archive>
    void serialize(Archive& ar, std::uint32_t const version) {
        if constexpr (Archive::is_loading::value) CheckSavedVersion(version, 1, 1);
        ar(id, count);
        if constexpr (Archive::is_loading::value) CheckLoadedCount();
    }

private:
    /// Throws SerializationError for a count no play can produce: not a number, infinite, below 0
    /// or above SavedBounds::kMaxItemCount.
    void CheckLoadedCount() const;
    bool IsSameType(const Item& other) const;

    std::shared_ptr<const ItemConfig> config_;
    mutable std::string id;
    float count = 0.0f;
};

}  // namespace Snippets::Items::Demo

CEREAL_CLASS_VERSION(Snippets::Items::Demo::Item, 1);

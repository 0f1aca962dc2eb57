/*
 * Keeps an amount of one kind of item and the id that names the kind. Operations between two items
 * compare ids through IsSameType, then hand the other's amount to the float overload, which alters
 * the count and raises OnValueChanged. A count read from a save goes through CheckLoadedCount,
 * which throws rather than clamps.
 */
#include "economy/items/item.h"

#include <cmath>
#include <limits>

#include "framework/save/saved_bounds.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/serialization/float_text.h"

namespace Snippets::Items::Demo {

// Listeners stay with the item assigned to and are not told of the new count, since OnValueChanged
// is neither copied nor raised.
Item& Item::operator=(const Item& other) {
    config_ = other.config_;
    id = other.id;
    count = other.count;
    return *this;
}

const std::string& Item::Id() const {
    if (config_ && id != config_->Id()) id = config_->Id();
    return id;
}

void Item::SetConfig(std::shared_ptr<const ItemConfig> config) {
    config_ = std::move(config);
    // Stored at once because serialize writes this field directly, not through Id(); a null config
    // empties it.
    id = config_ ? config_->Id() : std::string();
}

void Item::CheckLoadedCount() const {
    if (std::isfinite(count) && count >= 0.0f && count <= Tolvar::SavedBounds::kMaxItemCount) return;
    throw SerializationError("a count of " + ShortestFloatText(count) + " of \"" + id + "\", outside 0 to " +
                             ShortestFloatText(Tolvar::SavedBounds::kMaxItemCount));
}

bool Item::IsSameType(const Item& other) const {
    if (Id() == other.Id()) return true;
    Log::Error("You are trying to make math operation between two items with different type.<color=orange>" + Id() +
               "</color> and <color=orange>" + other.Id() + "</color>");
    return false;
}

void Item::Add(float amount) {
    // An amount that is no number would stick to the count for good.
    if (std::isnan(amount)) return;
    const float old = count;
    count += amount;
    // With a cap of 99, 95 plus 10 ends at 99, and 3 plus -5 ends at 0.
    if (config_ && config_->HasMaxValue()) count = Mathf::Clamp(old + amount, 0.0f, config_->MaxValue());
    // Whatever is added, the count stays one a save may hold (framework/save/saved_bounds.h), so
    // that the inventory the demo saves is read back next time.
    count = Mathf::Clamp(count, 0.0f, Tolvar::SavedBounds::kMaxItemCount);
    OnValueChanged(count);
}

void Item::Add(const Item& other) {
    if (IsSameType(other)) Add(other.count);
}

void Item::Subtract(float amount) {
    if (amount <= count) {
        count = Mathf::Clamp(count - amount, 0.0f, std::numeric_limits<float>::max());
        OnValueChanged(count);
        return;
    }
    Log::Error(
        "You are trying to Subtract count that is bigger than count of this item. Consider using CompareCount() method "
        "before any Subtract operations. This ussue adressed to the item with id: <color=orange>" +
        Id() + "</color>");
}

void Item::Subtract(const Item& other) {
    if (IsSameType(other)) Subtract(other.count);
}

// Differing kinds give false and also an error in the log, from IsSameType.
bool Item::CompareCount(const Item& other) const { return IsSameType(other) && other.count <= count; }

}  // namespace Snippets::Items::Demo

#pragma once
// The injectable fields of one game-system class, registered once per class in place of the
// reflection the injector would otherwise use.
//
//   class MoneyCounter : public Tolvar::GameSystem {
//       TOLVAR_GAME_SYSTEM(MoneyCounter)
//       static void RegisterInjections(Tolvar::InjectionFields& fields) { fields.Add<&MoneyCounter::screen>(); }
//       MoneyScreen* screen = nullptr;
//   };
//
// The three fields every system inherits (player, config, game) are always registered. A class
// below another registering class calls its parent's RegisterInjections first.
#include <type_traits>
#include <vector>

#include "framework/injection_item.h"

namespace Tolvar {

class GameSystem;

namespace detail {
template <class M>
struct InjectableMember;
template <class S, class F>
struct InjectableMember<F* S::*> {
    using Owner = S;
    using Pointee = F;
};
}  // namespace detail

class InjectionFields {
public:
    /// Registers a pointer field of a game-system class (`&Class::field`).
    template <auto Member>
    void Add() {
        using Traits = detail::InjectableMember<decltype(Member)>;
        using S = typename Traits::Owner;
        using F = typename Traits::Pointee;
        static_assert(std::is_base_of_v<GameSystem, S>, "injectable fields belong to game systems");
        fields_.push_back(Field{[](GameSystem& system, const InjectionItem& item) {
            F* value = item.template As<F>();
            if (value) static_cast<S&>(system).*Member = value;
            return value != nullptr;
        }});
    }

    /// Stores into each field the last object of `items` that it accepts; fields that accept
    /// none keep their value.
    template <class Items>
    void InjectInto(GameSystem& system, const Items& items) const {
        for (const Field& field : fields_)
            for (const InjectionItem& item : items) field.tryAssign(system, item);
    }

    size_t size() const { return fields_.size(); }

private:
    struct Field {
        bool (*tryAssign)(GameSystem&, const InjectionItem&);
    };
    std::vector<Field> fields_;
};

}  // namespace Tolvar

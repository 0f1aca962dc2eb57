#pragma once
// Animation parameters of one animated object. Game code writes them (the player's `Walk`, the
// boat's "IsOpen", the shop's "Play" trigger); the renderer reads them to pose simple procedural
// animation and consumes the triggers it has played.
//
// Parameters are keyed by the hash of their name (StringToHash). There is no controller asset, so a
// parameter comes into being the first time it is set, and reading one that was never set gives the
// default (false, 0, 0.0f). A bool, an int, a float and a trigger may live under the same hash side
// by side: the player uses `Sitting` both as a bool and as a trigger.
//
// Storage is a fixed array inside the component: setting a parameter never allocates.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/component.h"

enum class AnimatorParameterType : std::uint8_t { Float = 1, Int = 2, Bool = 4, Trigger = 8 };

/// One named slot. The renderer may walk them through Animator::parameter(i).
struct AnimatorParameter {
    int nameHash = 0;
    std::uint8_t kinds = 0;  // AnimatorParameterType bits of every kind set under this hash
    AnimatorParameterType lastType = AnimatorParameterType::Float;  // kind of the most recent set
    float floatValue = 0.0f;
    float floatVelocity = 0.0f;  // kept by the damped SetFloat between calls
    int intValue = 0;
    bool boolValue = false;
    bool triggerSet = false;  // set by SetTrigger, cleared by ConsumeTrigger / ResetTrigger
    int triggerCount = 0;     // how many times SetTrigger fired it, ever
    double triggerTime = -1e9;  // world time of the last SetTrigger, so a pose can play the reaction out

    bool Has(AnimatorParameterType t) const { return (kinds & static_cast<std::uint8_t>(t)) != 0; }
};

class Animator : public Component {
public:
    /// More distinct names than this on one animator are ignored with one warning.
    static constexpr int kMaxParameters = 32;

    /// Stable 32-bit hash of a parameter name (FNV-1a over its bytes), the same in every run and build.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<std::uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    /// Playback rate the renderer applies to the procedural animation (0 freezes it).
    float speed = 1.0f;

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    /// Moves the value towards `value` with a critically damped spring that settles in about
    /// `dampTime` seconds; call it every frame with that frame's delta time. dampTime <= 0 sets at once.
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    /// A trigger stays set until something consumes it (the renderer when it plays the reaction, or a test).
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    /// True if the trigger was set; clears it.
    bool ConsumeTrigger(int id);
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
    /// How many times the trigger has been fired since the animator was made (consuming does not lower it).
    int TriggerCount(int id) const;
    int TriggerCount(std::string_view name) const { return TriggerCount(StringToHash(name)); }
    /// The world time the trigger was last fired at; far in the past when it never was.
    double LastTriggerTime(int id) const;

    bool HasParameter(int id) const { return Find(id) != nullptr; }
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    int parameterCount() const { return count_; }
    /// The index-th parameter in the order they were made; throws std::out_of_range past parameterCount().
    const AnimatorParameter& parameter(int index) const;
    /// Forgets every parameter (values back to their defaults).
    void ResetParameters();

private:
    const AnimatorParameter* Find(int id) const;
    /// The slot for `id`, made on first use; nullptr when the array is full.
    AnimatorParameter* Slot(int id, AnimatorParameterType type);

    std::array<AnimatorParameter, kMaxParameters> params_{};
    int count_ = 0;
    bool warnedFull_ = false;
};

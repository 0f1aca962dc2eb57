/*
 * Keeps an animator's parameters in a fixed array, filled from the front and searched linearly by
 * name hash. Setters go through Slot, which makes a missing parameter, while getters and the calls
 * that clear a trigger go through Find and never add one. A full array makes new names do nothing
 * when set and read as defaults, while names already present keep working.
 */
#include "platform/animation/animator.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/scene/scene_object.h"

const AnimatorParameter* Animator::Find(int id) const {
    for (int i = 0; i < count_; ++i)
        if (params_[static_cast<size_t>(i)].nameHash == id) return &params_[static_cast<size_t>(i)];
    return nullptr;
}

AnimatorParameter* Animator::Slot(int id, AnimatorParameterType type) {
    AnimatorParameter* p = const_cast<AnimatorParameter*>(Find(id));
    if (!p) {
        // Reached only for a new id, so a full array never blocks updates to the parameters it
        // already holds.
        if (count_ == kMaxParameters) {
            if (!warnedFull_) {
                warnedFull_ = true;
                Log::Warning("ANIMATOR: more than " + std::to_string(kMaxParameters) + " parameters on '" +
                             gameObject().name + "'; parameter " + std::to_string(id) + " and later new ones are ignored");
            }
            return nullptr;
        }
        p = &params_[static_cast<size_t>(count_++)];
        *p = AnimatorParameter{};
        p->nameHash = id;
    }
    // Kinds accumulate: a bool and then a trigger under one hash give 4 | 8 = 12, while lastType
    // keeps just the trigger.
    p->kinds |= static_cast<std::uint8_t>(type);
    p->lastType = type;
    return p;
}

void Animator::SetBool(int id, bool value) {
    if (AnimatorParameter* p = Slot(id, AnimatorParameterType::Bool)) p->boolValue = value;
}
bool Animator::GetBool(int id) const {
    const AnimatorParameter* p = Find(id);
    return p && p->boolValue;
}

void Animator::SetFloat(int id, float value) {
    if (AnimatorParameter* p = Slot(id, AnimatorParameterType::Float)) {
        p->floatValue = value;
        // A direct set drops the spring's speed, so a later damped call starts from rest.
        p->floatVelocity = 0.0f;
    }
}

void Animator::SetFloat(int id, float target, float dampTime, float deltaTime) {
    AnimatorParameter* p = Slot(id, AnimatorParameterType::Float);
    if (!p) return;
    if (dampTime <= 0.0f) {
        p->floatValue = target;
        p->floatVelocity = 0.0f;
        return;
    }
    // With no time passed, value and velocity both stay as they are.
    if (deltaTime <= 0.0f) return;
    // Critically damped spring (closed form approximation); never overshoots the target.
    const float omega = 2.0f / dampTime;
    // From 0 at rest towards 1, with dampTime 0.2 and deltaTime 0.1: omega is 10, x is 1, decay
    // about 0.368, and the value becomes 1 - 2 * 0.368, about 0.26.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p->floatValue - target;
    const float temp = (p->floatVelocity + omega * change) * deltaTime;
    p->floatVelocity = (p->floatVelocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step passed the target: rising from 0.9 to 1.02 with target 1 lands on 1 and
    // stops there.
    if ((target - p->floatValue > 0.0f) == (out > target)) {
        out = target;
        p->floatVelocity = 0.0f;
    }
    p->floatValue = out;
}

float Animator::GetFloat(int id) const {
    const AnimatorParameter* p = Find(id);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (AnimatorParameter* p = Slot(id, AnimatorParameterType::Int)) p->intValue = value;
}
int Animator::GetInteger(int id) const {
    const AnimatorParameter* p = Find(id);
    return p ? p->intValue : 0;
}

void Animator::SetTrigger(int id) {
    if (AnimatorParameter* p = Slot(id, AnimatorParameterType::Trigger)) {
        p->triggerSet = true;
        ++p->triggerCount;
        p->triggerTime = world().time();
    }
}
void Animator::ResetTrigger(int id) {
    // Uses Find so that clearing an unknown trigger does not take up a slot.
    if (AnimatorParameter* p = const_cast<AnimatorParameter*>(Find(id))) p->triggerSet = false;
}
bool Animator::GetTrigger(int id) const {
    const AnimatorParameter* p = Find(id);
    return p && p->triggerSet;
}
bool Animator::ConsumeTrigger(int id) {
    AnimatorParameter* p = const_cast<AnimatorParameter*>(Find(id));
    if (!p || !p->triggerSet) return false;
    p->triggerSet = false;
    return true;
}
int Animator::TriggerCount(int id) const {
    const AnimatorParameter* p = Find(id);
    return p ? p->triggerCount : 0;
}

double Animator::LastTriggerTime(int id) const {
    const AnimatorParameter* p = Find(id);
    return p ? p->triggerTime : AnimatorParameter{}.triggerTime;
}

const AnimatorParameter& Animator::parameter(int index) const {
    if (index < 0 || index >= count_) throw std::out_of_range("Animator::parameter: index " + std::to_string(index) + " of " + std::to_string(count_));
    return params_[static_cast<size_t>(index)];
}

void Animator::ResetParameters() {
    // Old entries stay in the array but are out of reach, and the next overflow warns again.
    count_ = 0;
    warnedFull_ = false;
}

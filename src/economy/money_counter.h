#pragma once
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "framework/game_system.h"
#include "platform/routine/routine.h"

class Text;

/// The money count's pace, as a level file sets it. A base of MoneyCounter.
struct MoneyCounterConfiguration {
    /// Pause between two steps of the count, in seconds of game time.
    float addMoneyDuration = 0.0f;
};

/// Shows the player's money in a label. It never changes the money: whoever does raises
/// IUpdateMoney, and the label then rolls towards the new total in about a hundred steps.
///
/// The label's text is the counter's only state between events: a new event stops the running
/// count and starts again from whatever number the label shows, so an interrupted count goes on
/// smoothly.
class MoneyCounter : public Tolvar::GameSystem,
                     public MoneyCounterConfiguration,
                     public EventBusSystem::Subscribes<IUpdateMoney> {
    TOLVAR_GAME_SYSTEM(MoneyCounter)
public:
    /// The label; shows the money as a decimal integer.
    Text* moneyText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    /// Shows the saved money at once, without counting.
    void OnInit() override;
    /// Restarts the count towards the player's current money.
    void MoneyUpdated() override;

    /// The count from the label's number to `currentAmountMoney`, one step per addMoneyDuration.
    virtual Routine UpdateMoneyCounter(float currentAmountMoney);
};

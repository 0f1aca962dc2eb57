#pragma once
#include <deque>
#include <memory>

namespace Tolvar {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

/// Runs commands as they come and undoes them in the order they came: Undo takes back the oldest
/// queued command, not the latest.
class CommandProcessor {
public:
    /// `maxCount` is only a capacity hint, not a limit.
    explicit CommandProcessor(int maxCount) { (void)maxCount; }

    void Process(std::shared_ptr<ICommand> command) {
        commands.push_back(command);
        command->Execute();
    }

    /// Nothing when the queue is empty.
    void Undo() {
        if (commands.empty()) return;
        std::shared_ptr<ICommand> oldest = std::move(commands.front());
        commands.pop_front();
        oldest->Undo();
    }

    size_t Count() const { return commands.size(); }

private:
    std::deque<std::shared_ptr<ICommand>> commands;
};

}  // namespace Tolvar

#pragma once
// Placeholder: input and the joystick model are being written.
class Input {
public:
    void BeginFrame() {}
};

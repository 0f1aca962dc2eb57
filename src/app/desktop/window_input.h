#pragma once
// Hands the window's mouse and keyboard to the world's Input as they happen, in order: the
// window's events arrive during polling and are queued for the next World::Step.
struct GLFWwindow;
class Input;

/// Installs the window's callbacks; `input` must outlive them (Detach before it goes).
void AttachWindowInput(GLFWwindow* window, Input* input);
void DetachWindowInput(GLFWwindow* window);

#pragma once
// The size of the screen the current world draws to, in pixels (the front end sets it through
// Input::SetScreenSize). Without a current world it reads as the portrait phone the scenes were
// authored for, 1080 x 1920.
namespace Screen {
int width();
int height();
/// width / height.
float aspect();
}  // namespace Screen

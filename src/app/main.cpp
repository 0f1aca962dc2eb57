// Placeholder entry until the game's front end exists: a small headless demo scene.
#include <cstdio>
#include <string>

#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {
class Spinner final : public Component {
public:
    void Update() override { transform().Rotate({0, 90.0f * Time::deltaTime(), 0}); }
};
}  // namespace

int main(int argc, char** argv) {
    World world;
    SceneObject& o = world.CreateObject("Spinner");
    o.AddComponent<Spinner>();
    for (int i = 0; i < 180; ++i) world.Step(1.0f / 60.0f);
    Vector3 e = o.transform().eulerAngles();
    std::printf("demo: ran %lld frames, %.2f s; spinner turned to %.1f degrees\n", world.frameCount(), Time::time(), e.y);
    return 0;
}

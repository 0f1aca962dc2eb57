#pragma once
class World;

namespace Snippets::Items::Demo {

/// The build index the front end registers the demo scene under.
inline constexpr int kItemsDemoBuildIndex = 1;

/// Builds the items demo into `world`: a camera, the UI event system and a screen canvas with a
/// count per kind (stone, wood, pickaxe) and the three buttons, all wired to one ItemsDemo.
/// Call it inside a batch (as World::LoadScene does) so that the demo awakes whole.
void BuildItemsDemoScene(World& world);

}  // namespace Snippets::Items::Demo

# The layers of src/, lowest first. Each folder belongs to one layer, and a layer's code includes
# only headers of its own layer and of the layers below it that it uses (directly or through
# them). The libraries follow the table (one per layer: tidepaws_<layer>, linking the layers it
# uses), and the test "layers.IncludesGoOnlyDownwards" checks every #include of src/ against it
# (cmake/check_layers.cmake), so that an include upwards fails the test command with the file, the
# line and the rule it breaks. docs/architecture.md, "The layers", says why each is where it is.
#
# Read by CMakeLists.txt and by cmake/check_layers.cmake (which runs without a build).

set(TIDEPAWS_LAYERS)
macro(tidepaws_layer name)
  cmake_parse_arguments(_layer "" "" "DIRS;USES" ${ARGN})
  list(APPEND TIDEPAWS_LAYERS ${name})
  set(TIDEPAWS_LAYER_${name}_DIRS ${_layer_DIRS})
  set(TIDEPAWS_LAYER_${name}_USES ${_layer_USES})
endmacro()

# The engine: includes nothing of the game.
tidepaws_layer(platform  DIRS src/platform)
# The game's framework and kits: the entry and game states, the event bus, state machines, pools.
tidepaws_layer(framework DIRS src/framework src/events src/state_machine src/pooling USES platform)
# The game's subsystems, which use one another freely.
tidepaws_layer(gameplay  DIRS src/player src/fishing src/economy src/zoo src/zones src/tutorial src/feedback
                         USES framework)
# Level files read into the subsystems' records, and the scene built from them.
tidepaws_layer(level     DIRS src/level USES gameplay)
# The front end. The session, the autopilot and the sim shell run a game without a window.
tidepaws_layer(headless  DIRS src/app/session src/app/autopilot src/app/headless USES level)
# Drawing a scene and an interface (GL 3.3 core / GLES 3.0): it knows the engine, never the game.
tidepaws_layer(render    DIRS src/app/render USES platform)
# Drawing what the game knows (its frame, the HUD's touches, the overlay's lines) with render.
tidepaws_layer(game_view DIRS src/app/game_view USES render headless)
# The shells and the command line.
tidepaws_layer(desktop   DIRS src/app/desktop USES game_view)
# `tidepaws plot`: a report's timeline drawn into a picture, on render's font and PNG writer.
tidepaws_layer(plot      DIRS src/app/plot USES render level)
tidepaws_layer(cli       DIRS src/app/cli USES desktop plot)
tidepaws_layer(browser   DIRS src/app/browser USES game_view)

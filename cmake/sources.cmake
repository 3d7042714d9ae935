# The game's source files, one list per folder, sorted. A new file is added
# to its folder's list here; the top CMakeLists.txt and fuzz/CMakeLists.txt
# build their targets from these lists.

get_filename_component(KORVEX_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# korvex_sources(VAR folder file...): VAR holds each file under the folder.
function(korvex_sources var folder)
  list(TRANSFORM ARGN PREPEND ${KORVEX_ROOT}/${folder}/ OUTPUT_VARIABLE files)
  set(${var} ${files} PARENT_SCOPE)
endfunction()

korvex_sources(ART_SOURCES src/art
  ballpark.cpp
  title_page.cpp)
korvex_sources(ATBAT_SOURCES src/atbat
  calls.cpp
  delivery.cpp
  figures.cpp
  pitch_events.cpp
  pre_pitch.cpp
  swing.cpp)
korvex_sources(FLIGHT_SOURCES src/flight
  bunt.cpp
  double_play.cpp
  free_flight.cpp
  pacing.cpp
  scripted_paths.cpp
  trajectory_rows.cpp
  trajectory_table.cpp
  variants.cpp)
# The machine; its PNG files are PNG_SOURCES.
korvex_sources(PLATFORM_SOURCES src/platform
  baseball_icon.cpp
  chance.cpp
  costs.cpp
  figure.cpp
  files.cpp
  keyboard.cpp
  machine.cpp
  recording_host.cpp
  screen.cpp
  screen_drawing.cpp
  screen_text.cpp
  screen_turtle.cpp
  speaker.cpp
  text_number.cpp
  wait_keys.cpp)
korvex_sources(PNG_SOURCES src/platform
  png.cpp)
# The recordings; the reader of their files is REPLAY_READER_SOURCES.
korvex_sources(REPLAY_SOURCES src/replay
  box_score.cpp
  checks.cpp
  kept.cpp
  recorder.cpp
  replayer.cpp
  stats.cpp)
korvex_sources(REPLAY_READER_SOURCES src/replay
  recording.cpp)
korvex_sources(RESOLVE_SOURCES src/resolve
  announcer.cpp
  dispatch.cpp
  outcome_procedures.cpp
  outcome_tables_fewer_outs.cpp
  outcome_tables_two_outs.cpp
  results.cpp)
korvex_sources(RUNNING_SOURCES src/running
  pickoff.cpp
  pitch_tables.cpp
  steals.cpp)
korvex_sources(SCOREBOARD_SOURCES src/scoreboard
  banners.cpp
  base_lights.cpp
  end_of_game.cpp
  fielders.cpp
  line_score.cpp
  marks.cpp
  scoreboard.cpp)
korvex_sources(SHELL_SOURCES src/shell
  cycle.cpp
  game_state.cpp
  narration.cpp
  observer.cpp
  start_up.cpp)

# The host back ends.
korvex_sources(VIRTUAL_HOST_SOURCES src/platform/hosts
  virtual_clock.cpp
  virtual_host.cpp
  virtual_key_script.cpp)
korvex_sources(SDL_HOST_SOURCES src/platform/hosts
  sdl_host.cpp
  sdl_host_input.cpp
  sdl_host_window.cpp
  sdl_keys.cpp
  sdl_picture.cpp
  sdl_scaled_picture.cpp
  sdl_speaker_sound.cpp
  sdl_window_manager.cpp)
korvex_sources(WEB_HOST_SOURCES src/platform/hosts
  web_host.cpp)

# The desktop program's own comforts: command line, settings, screenshots.
korvex_sources(DESKTOP_SOURCES src/desktop
  files.cpp
  narrator.cpp
  options.cpp
  screenshot.cpp
  settings.cpp)

# The game above the machine, without the recordings.
set(GAME_SOURCES
  ${ART_SOURCES}
  ${ATBAT_SOURCES}
  ${FLIGHT_SOURCES}
  ${RESOLVE_SOURCES}
  ${RUNNING_SOURCES}
  ${SCOREBOARD_SOURCES}
  ${SHELL_SOURCES})

korvex_sources(APP_SOURCES app
  main.cpp)
# The simulator's session (everything of korvex-sim but its main).
korvex_sources(SIM_SESSION_SOURCES tools/sim
  batter.cpp
  json.cpp
  options.cpp
  player.cpp
  session.cpp
  state_fields.cpp
  timing.cpp
  trace.cpp
  waiting.cpp)
korvex_sources(SIM_SOURCES tools/sim
  main.cpp)

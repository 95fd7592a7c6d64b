# Included from src/app/CMakeLists.txt after mosalint_app is declared.
# The Material colour maths (no Qt), linked by the editor and by the build-time generator of the
# editor's scheme: Theme::standard() reads that generated header and computes no colours at start.
add_library(mosalint_color STATIC
  ${CMAKE_CURRENT_LIST_DIR}/cam16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_roles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_space.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contrast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamic_scheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hct.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hct_solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tonal_palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tonal_spot_scheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/viewing_conditions.cpp
)
target_include_directories(mosalint_color PUBLIC ${PROJECT_SOURCE_DIR}/src)

add_executable(mosalint_scheme_generator ${CMAKE_CURRENT_LIST_DIR}/scheme_generator.cpp)
target_link_libraries(mosalint_scheme_generator PRIVATE mosalint_color)

# Theme::kSeedColor; theme.cpp checks at compile time that the two agree.
set(MOSALINT_THEME_SEED 0xFF607D8B)
set(standard_scheme_header
  "${CMAKE_CURRENT_BINARY_DIR}/generated/app/theme/standard_color_scheme.h")
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/generated/app/theme")
add_custom_command(OUTPUT "${standard_scheme_header}"
  COMMAND mosalint_scheme_generator ${MOSALINT_THEME_SEED} "${standard_scheme_header}"
  DEPENDS mosalint_scheme_generator
  COMMENT "Generating the editor's colour scheme (seed ${MOSALINT_THEME_SEED})"
  VERBATIM)
target_sources(mosalint_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/material_style.cpp
  "${standard_scheme_header}")
target_link_libraries(mosalint_app PUBLIC mosalint_color)

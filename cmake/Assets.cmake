# The `assets` target: bakes assets/ into the build folder, from where the game runs and is installed.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# A program of tools/ that the build itself runs. It is optimised and free of sanitizers in every preset.
function(mg_asset_tool folder)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/${folder}/*.cpp)
    add_executable(marrowgate-${folder} ${sources})
    set_target_properties(marrowgate-${folder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
    target_include_directories(marrowgate-${folder} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
    target_compile_options(marrowgate-${folder} PRIVATE -O2 -fno-sanitize=all)
    target_link_options(marrowgate-${folder} PRIVATE -fno-sanitize=all)
    target_link_libraries(marrowgate-${folder} PRIVATE fmt::fmt pugixml::pugixml ${ARGN})
endfunction()

mg_asset_tool(synth)
mg_asset_tool(glyphs)
mg_asset_tool(bake PNG::PNG PkgConfig::Sodium)
add_dependencies(marrowgate-bake marrowgate-synth)

function(_mg_font name file)
    find_file(MG_FONT_${name} ${file} PATHS /usr/share/fonts/truetype PATH_SUFFIXES vollkorn open-sans REQUIRED)
    set(MG_FONTS ${MG_FONTS} fonts/${name}.ttf=${MG_FONT_${name}} PARENT_SCOPE)
endfunction()

_mg_font(title Vollkorn-Bold.ttf)
_mg_font(body OpenSans-Regular.ttf)
_mg_font(bold OpenSans-Bold.ttf)
_mg_font(number OpenSans-ExtraBold.ttf)

# The baker runs in every build and finds out for itself what changed, so it also notices removed files.
add_custom_target(assets ALL
    COMMAND marrowgate-bake ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets ${MG_FONTS}
    COMMENT "Baking assets" VERBATIM)

install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marrowgate)

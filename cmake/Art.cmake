# The baker takes from the engine only the two files that it shares with it, so that art is baked while the rest builds.
file(GLOB bake_sources CONFIGURE_DEPENDS tools/bake/*.cpp)
list(FILTER bake_sources EXCLUDE REGEX "Main\\.cpp$")
pkg_check_modules(bake_libraries REQUIRED IMPORTED_TARGET sdl2 SDL2_image libcrypto)
add_library(vormagant_bake STATIC ${bake_sources})
target_link_libraries(vormagant_bake PUBLIC PkgConfig::bake_libraries)

add_executable(vormagant-bake tools/bake/BakeMain.cpp src/engine/render/AtlasIndex.cpp src/engine/render/Bitmap.cpp)
target_link_libraries(vormagant-bake PRIVATE vormagant_bake)

# It runs in every build, and finds out by itself within milliseconds when nothing has changed.
add_custom_target(art ALL
    COMMAND vormagant-bake ${PROJECT_SOURCE_DIR}/content/art ${RESOURCE_DIR}/art
    COMMENT "Baking art"
    VERBATIM)
foreach(program vormagant vormagant-drive vormagant-bench)
    if(TARGET ${program})
        add_dependencies(${program} art)
    endif()
endforeach()

set(icon ${PROJECT_SOURCE_DIR}/content/art/brand/app_icon.svg)
add_custom_command(OUTPUT ${RESOURCE_DIR}/icon.png
    COMMAND rsvg-convert --width 256 --height 256 --output ${RESOURCE_DIR}/icon.png ${icon}
    DEPENDS ${icon}
    VERBATIM)
add_custom_target(icon DEPENDS ${RESOURCE_DIR}/icon.png)
add_dependencies(art icon)

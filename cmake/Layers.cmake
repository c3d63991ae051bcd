set(COMMON_HEADERS <algorithm> <array> <map> <optional> <span> <string> <unordered_map> <vector> <fmt/format.h>
    <engine/core/Task.h> <engine/scene/Component.h>)

# A layer is all the sources of a folder but its programs' *Main.cpp. Layers are object libraries, since types register
# themselves and an archive would drop those that only content names.
function(add_layer name folder)
    cmake_parse_arguments(layer "" "" "BUILDS_ON;USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "Main\\.cpp$")
    if(NOT sources)
        file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/${name}.cpp)
    endif()
    list(TRANSFORM layer_BUILDS_ON PREPEND vormagant_)

    set(target vormagant_${name})
    add_library(${target} OBJECT ${sources})
    target_link_libraries(${target} PUBLIC ${layer_BUILDS_ON} ${layer_USES})
    # Objects pass on only from direct dependencies, so a program gets every layer below it as one.
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES_DIRECT ${layer_BUILDS_ON})
    if(name STREQUAL "engine")
        target_precompile_headers(${target} PRIVATE ${COMMON_HEADERS})
    elseif(NOT name STREQUAL "server")
        target_precompile_headers(${target} REUSE_FROM vormagant_engine)
    endif()
endfunction()

function(add_program name main layer)
    file(GLOB main CONFIGURE_DEPENDS ${main})
    if(main)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE vormagant_${layer})
    endif()
endfunction()

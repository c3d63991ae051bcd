# The programs look for share/vormagant beside their own bin folder, so an installation runs from anywhere.

# An installation from a build that lacks a part would copy the rest and leave a game that cannot start, so nothing is
# copied until every part is there.
install(CODE "
    set(missing)
    foreach(part \"$<TARGET_FILE:vormagant>\" \"$<TARGET_FILE:vormagant-backend>\" \"${RESOURCE_DIR}/art\"
                 \"${RESOURCE_DIR}/icon.png\")
        if(NOT EXISTS \"\${part}\")
            list(APPEND missing \"\${part}\")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing \"\\n  \" missing)
        message(FATAL_ERROR \"Nothing was installed, since the build lacks\\n  \${missing}\\n\"
                            \"Build it first: cmake --build ${PROJECT_BINARY_DIR}\")
    endif()
")
install(TARGETS vormagant vormagant-backend DESTINATION bin)
install(DIRECTORY content/ DESTINATION share/vormagant/content PATTERN art EXCLUDE)
install(DIRECTORY ${RESOURCE_DIR}/art DESTINATION share/vormagant)
install(FILES ${RESOURCE_DIR}/icon.png DESTINATION share/vormagant)

install(FILES content/art/brand/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME vormagant.svg)
# Written when installing, since only then is the prefix known.
install(CODE "configure_file(${PROJECT_SOURCE_DIR}/cmake/vormagant.desktop.in ${PROJECT_BINARY_DIR}/vormagant.desktop @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/vormagant.desktop DESTINATION share/applications)

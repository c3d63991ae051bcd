find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)

pkg_check_modules(common_libraries REQUIRED IMPORTED_TARGET fmt spdlog nlohmann_json)
pkg_check_modules(engine_libraries REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image epoxy freetype2 raqm fontconfig openal vorbisfile vorbis ogg theoradec yaml-cpp libcurl)
pkg_check_modules(client_libraries REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(package_libraries REQUIRED IMPORTED_TARGET gumbo)
pkg_check_modules(server_libraries REQUIRED IMPORTED_TARGET cpp-httplib sqlite3 openssl libcurl)

link_libraries(PkgConfig::common_libraries Threads::Threads)

# The kinds of target that the project is made of.

# Debug builds leave most code unoptimised, to compile it quickly, and optimise the few libraries where tests spend their
# time. A precompiled header serves one optimisation level, so there is one for each.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
foreach(kind plain hot)
    add_library(mg_precompiled_${kind} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(mg_precompiled_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.hpp)
    target_link_libraries(mg_precompiled_${kind} PRIVATE fmt::fmt)
endforeach()
target_compile_options(mg_precompiled_hot PRIVATE $<$<CONFIG:Debug>:-O1>)

function(_mg_common_settings target hot)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PRIVATE fmt::fmt)
    if(hot)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
        target_precompile_headers(${target} REUSE_FROM mg_precompiled_hot)
    else()
        target_precompile_headers(${target} REUSE_FROM mg_precompiled_plain)
    endif()
endfunction()

# Every source file below the given folders, except those that define a program's main().
function(mg_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "[/_]main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# mg_library(FOLDER [HOT] [USES folder...] [LINKS library...])
# The library of one folder of src/. It may include the folders that it USES and whatever those may include, which
# tools/check-includes enforces. It is an object library because components register themselves by static initializers,
# which a linker would drop from an archive.
function(mg_library folder)
    cmake_parse_arguments(arg "HOT" "" "USES;LINKS" ${ARGN})
    string(REPLACE / _ target mg_${folder})
    mg_sources(sources ${PROJECT_SOURCE_DIR}/src/${folder})
    add_library(${target} OBJECT ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    _mg_common_settings(${target} ${arg_HOT})
    target_link_libraries(${target} PRIVATE ${arg_LINKS})
    mg_use(${target} ${arg_USES})

    get_target_property(visible ${target} MG_FOLDERS)
    set_target_properties(${target} PROPERTIES MG_FOLDERS "${folder};${visible}")
    list(JOIN visible " " visible)
    set_property(GLOBAL APPEND_STRING PROPERTY MG_LAYERS "${folder} ${visible}\n")
endfunction()

# Links the libraries of the given folders of src/, and of all that they use.
function(mg_use target)
    set(folders "")
    foreach(folder ${ARGN})
        string(REPLACE / _ library mg_${folder})
        get_target_property(reached ${library} MG_FOLDERS)
        list(APPEND folders ${reached})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set_target_properties(${target} PROPERTIES MG_FOLDERS "${folders}")
    list(TRANSFORM folders REPLACE / _)
    list(TRANSFORM folders PREPEND mg_)
    target_link_libraries(${target} PRIVATE ${folders})
endfunction()

# mg_program(NAME [HOT] SOURCES file... [USES folder...] [LINKS library...])
function(mg_program name)
    cmake_parse_arguments(arg "HOT" "" "SOURCES;USES;LINKS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    _mg_common_settings(${name} ${arg_HOT})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    mg_use(${name} ${arg_USES})
    if(engine IN_LIST arg_USES OR client IN_LIST arg_USES)
        add_dependencies(${name} assets)
    endif()
endfunction()

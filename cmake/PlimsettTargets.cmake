# plimsett_library(NAME ALIAS DIR ...): a static library made of every source under DIR.
# New files need no CMake edit; a folder is a module.
function(plimsett_library name alias dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${_sources})
  target_compile_options(${name} PRIVATE ${PLIMSETT_WARNINGS})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  add_library(${alias} ALIAS ${name})
  set_property(GLOBAL APPEND PROPERTY PLIMSETT_LIBRARIES ${name})
endfunction()

# Links the engine, platform and game libraries whole: components and systems register
# themselves from static initialisers, which a plain static link would drop.
function(plimsett_link_all target)
  target_link_libraries(${target} PRIVATE plimsett_game plimsett_platform plimsett_engine)
  foreach(lib plimsett_game plimsett_platform plimsett_engine)
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
endfunction()

# The shaders of glsl/ are files of their own, embedded into the programs as
# text when they are built.
#   vantrel_embed_shaders(OUTPUT [REPLACE FILE TEXT]...)
# writes the C++ file OUTPUT that holds them; each REPLACE embeds TEXT in
# place of the file FILE of glsl/ (a test builds a twin with a broken one).
# TEXT is read argument by argument, not as a list: GLSL is full of
# semicolons.
#   vantrel_shader_library(NAME [REPLACE FILE TEXT])
# makes the static library NAME: the code that builds a lighting program of
# any GLSL version, with the texts embedded (one of them replaced), and the
# float target the explainers draw terms into.
set(vantrel_shader_files explained_terms.glsl lighting.glsl fixed_function_state.glsl per_vertex.vert per_vertex.frag
                         per_pixel.vert per_pixel.frag core.vert core.frag
                         core_state.glsl core_edges.glsl core_per_pixel.vert core_per_pixel.frag)

function(vantrel_embed_shaders output)
  math(EXPR last "${ARGC} - 1")
  set(next 1)
  while(next LESS_EQUAL last)
    math(EXPR file_at "${next} + 1")
    math(EXPR text_at "${next} + 2")
    if(NOT "${ARGV${next}}" STREQUAL "REPLACE" OR text_at GREATER last)
      message(FATAL_ERROR "vantrel_embed_shaders: expected REPLACE FILE TEXT, not "
                          "'${ARGV${next}}'")
    endif()
    set(file "${ARGV${file_at}}")
    if(NOT file IN_LIST vantrel_shader_files)
      message(FATAL_ERROR "vantrel_embed_shaders: ${file} is not a shader of glsl/")
    endif()
    string(MAKE_C_IDENTIFIER ${file} name)
    set(${name} "${ARGV${text_at}}")
    math(EXPR next "${next} + 3")
  endwhile()
  foreach(file ${vantrel_shader_files})
    string(MAKE_C_IDENTIFIER ${file} name)
    if(NOT DEFINED ${name})
      file(READ ${PROJECT_SOURCE_DIR}/glsl/${file} ${name})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/glsl/${file})
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/glsl/embedded.cpp.in ${output} @ONLY)
endfunction()

function(vantrel_shader_library name)
  set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${name}_embedded.cpp)
  if(ARGC EQUAL 4)
    vantrel_embed_shaders(${embedded} "${ARGV1}" "${ARGV2}" "${ARGV3}")
  elseif(ARGC EQUAL 1)
    vantrel_embed_shaders(${embedded})
  else()
    message(FATAL_ERROR "vantrel_shader_library: expected NAME [REPLACE FILE TEXT]")
  endif()
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/glsl/shader_program.cpp
                             ${PROJECT_SOURCE_DIR}/glsl/float_target.cpp
                             ${embedded})
  target_link_libraries(${name} PUBLIC vantrel_platform vantrel_platform_gl_calls)
endfunction()

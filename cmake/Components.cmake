# The order of the program's components, beside the layers.
#
# A component is an area's logic (core/ and its other folders but forms/ and tests/) or its
# windows (forms/). Components are listed lowest first: code uses its own component and those
# before it, never one after it. Every logic comes before every window, as a logic never uses a
# window; the document window comes first among the windows because the tool windows act on it.
set(PELAPAD_COMPONENTS
  platform
  encodings/core shell/core document/core print/core web/core mainwindow/core
  document/forms shell/forms encodings/forms print/forms web/forms mainwindow/forms
  app
  plugins/romakan/core plugins/romakan/forms
  plugins/tembar/core plugins/tembar/forms)
# The plug-ins speak to the editor through the exchange file, never through its code: besides
# their own components they use only these.
set(PELAPAD_PLUGIN_USES platform encodings/core)

# Both rules are enforced:
# - linking: pelapad_check_layers stops the configure step when a target links a target of a
#   component it may not use;
# - including: the targets of a component get an include root in the build tree that holds only
#   the components it may use, so that #include "mainwindow/core/x.h" finds no file from
#   encodings/core.
# Tests, benchmarks and fuzz targets may use every component and include from the source root.

# The component of a source file, from its place under the source root; empty for tests,
# benchmarks and fuzz targets.
function(_pelapad_component_of file out)
  cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
    OUTPUT_VARIABLE path)
  file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${path})
  set(component "")
  if(path MATCHES "(^|/)(tests|fuzz)/" OR path MATCHES "^bench/")
  elseif(path MATCHES "^(platform|app)/")
    set(component ${CMAKE_MATCH_1})
  elseif(path MATCHES "^(plugins/[^/]+)/core/")
    set(component ${CMAKE_MATCH_1}/core)
  elseif(path MATCHES "^(plugins/[^/]+)/")
    set(component ${CMAKE_MATCH_1}/forms) # its windows and the plug-in's main.cpp
  elseif(path MATCHES "^([^/]+)/forms/")
    set(component ${CMAKE_MATCH_1}/forms)
  elseif(path MATCHES "^([^/]+)/[^/]+/")
    set(component ${CMAKE_MATCH_1}/core)
  endif()
  set(${out} "${component}" PARENT_SCOPE)
endfunction()

# The components that code of component may use, itself included.
function(pelapad_component_uses component out)
  list(FIND PELAPAD_COMPONENTS "${component}" index)
  if(index LESS 0)
    message(FATAL_ERROR "\"${component}\" is not in PELAPAD_COMPONENTS "
      "(cmake/Components.cmake): add it where it belongs in the order.")
  endif()
  math(EXPR count "${index} + 1")
  list(SUBLIST PELAPAD_COMPONENTS 0 ${count} uses)
  if(component MATCHES "^(plugins/[^/]+)/")
    list(FILTER uses INCLUDE REGEX "^${CMAKE_MATCH_1}/")
    list(PREPEND uses ${PELAPAD_PLUGIN_USES})
  endif()
  set(${out} ${uses} PARENT_SCOPE)
endfunction()

# The source folders of a component, relative to the source root.
function(_pelapad_component_folders component out)
  set(folders ${component})
  if(component MATCHES "^([^/]+)/core$" AND NOT component MATCHES "^plugins/")
    # An area's logic is every folder of the area but its windows and tests.
    cmake_path(GET component PARENT_PATH area)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}
      ${CMAKE_SOURCE_DIR}/${area}/*)
    set(folders)
    foreach(entry ${entries})
      if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry} AND NOT entry MATCHES "/(forms|tests)$")
        list(APPEND folders ${entry})
      endif()
    endforeach()
  endif()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The include root of a component's targets: a folder of links to the source folders of the
# components it may use. A change to the order or to an area's folders gives a new folder; none
# is ever deleted.
function(pelapad_component_root component out)
  pelapad_component_uses(${component} uses)
  set(folders)
  foreach(used ${uses})
    _pelapad_component_folders(${used} more)
    list(APPEND folders ${more})
  endforeach()
  string(MD5 key "${folders}")
  string(SUBSTRING ${key} 0 12 key)
  string(REPLACE "/" "_" name ${component})
  set(root ${CMAKE_BINARY_DIR}/components/${name}-${key})
  if(NOT EXISTS ${root}/.complete)
    foreach(folder ${folders})
      cmake_path(GET folder PARENT_PATH parent)
      if(IS_SYMLINK ${root}/${parent} OR EXISTS ${root}/${folder})
        # Never write through a link into the sources.
        message(FATAL_ERROR "Component folders overlap in ${root}: ${folder}")
      endif()
      file(MAKE_DIRECTORY ${root}/${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    file(TOUCH ${root}/.complete)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Gives a library or program the component of its sources (all of one component) and the
# include root of that component.
function(_pelapad_use_component target)
  set(component)
  foreach(source ${ARGN})
    _pelapad_component_of(${source} this)
    if(DEFINED component AND NOT component STREQUAL this)
      message(FATAL_ERROR
        "${target} mixes sources of the components \"${component}\" and \"${this}\".")
    endif()
    set(component "${this}")
  endforeach()
  if(component)
    pelapad_component_root(${component} root)
    set_target_properties(${target} PROPERTIES PELAPAD_COMPONENT ${component})
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# Called with every target at the end of the configure step: lists the links into components
# that the linking target may not use.
function(_pelapad_check_components targets out)
  set(errors)
  foreach(target ${targets})
    get_target_property(component ${target} PELAPAD_COMPONENT)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT component OR NOT links)
      continue()
    endif()
    pelapad_component_uses(${component} uses)
    foreach(linked ${links})
      if(NOT TARGET ${linked})
        continue()
      endif()
      get_target_property(linkedComponent ${linked} PELAPAD_COMPONENT)
      if(linkedComponent AND NOT linkedComponent IN_LIST uses)
        list(APPEND errors "  ${target} (${component}) links ${linked} (${linkedComponent})")
      endif()
    endforeach()
  endforeach()
  set(${out} ${errors} PARENT_SCOPE)
endfunction()

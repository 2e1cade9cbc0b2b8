# The executable's Windows resources (version information, the 16 x 16 icon
# and the manifest), for tavrin.exe and for the program that checks them.
# CMake enables the RC language by itself for Windows compilers.
set(TAVRIN_WINDOWS_RC ${CMAKE_CURRENT_LIST_DIR}/tavrin.rc)

function(tavrin_add_windows_resources target)
  target_sources(${target} PRIVATE ${TAVRIN_WINDOWS_RC})
  # The resource compiler's own dependency scan misses the files it embeds.
  set_source_files_properties(${TAVRIN_WINDOWS_RC} PROPERTIES OBJECT_DEPENDS
    "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icon16.ico;${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tavrin.exe.manifest")
  if(MSVC)
    # The manifest comes from the resource script; the linker must not add
    # a second one.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()

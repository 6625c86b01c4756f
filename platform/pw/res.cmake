# The shipped resource tree: found at run time through LUMENFOLD_RES, beside
# the installed library (share/lumenfold/res), or here in the source tree.
target_compile_definitions(lxplat_pw PRIVATE LX_PW_RES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/res")
target_link_libraries(lxplat_pw PUBLIC ${CMAKE_DL_LIBS})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/res/ DESTINATION share/lumenfold/res
        PATTERN "tools" EXCLUDE)

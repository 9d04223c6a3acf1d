# The sanitizer build (-DNELVO_SANITIZE=ON): every target with AddressSanitizer, leak detection
# at exit included, and UndefinedBehaviorSanitizer; any report ends the program with a failure.
# The runtime options are built into each program, so a test run needs no environment.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

add_library(sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
target_compile_definitions(sanitizer_options PRIVATE
  LEAK_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/leak_suppressions.txt")
link_libraries(sanitizer_options)

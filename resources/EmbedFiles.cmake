# cmake -DOUTPUT=file.cpp -DINPUTS="a.png;b.png" -P EmbedFiles.cmake
# Writes the files' bytes as arrays and a table of them by file name, in the
# form EmbeddedFiles.h declares.
set(body "// Generated from the PNGs in resources/ at build time; do not edit.\n")
string(APPEND body "#include \"resources/EmbeddedFiles.h\"\n\nnamespace kw {\nnamespace {\n\n")
set(table "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
         bytes "${bytes}")
  string(APPEND body "const unsigned char file${index}[${size}] = {\n  ${bytes}\n};\n\n")
  string(APPEND table "    {\"${name}\", file${index}, sizeof file${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "const EmbeddedFile files[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND body "std::span<const EmbeddedFile> EmbeddedFiles() { return files; }\n\n}  // namespace kw\n")
file(WRITE ${OUTPUT} "${body}")

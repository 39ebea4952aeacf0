# Writes a C++ source defining one string constant per text file, so that the
# player's script and style, kept as readable files here, are built into
# the programs. Run as: cmake -DOUTPUT=file.cpp -DNAMES=A,B -DFILES=a,b -P Embed.cmake
string(REPLACE "," ";" NAMES "${NAMES}")
string(REPLACE "," ";" FILES "${FILES}")
set(text "// Made at build time from src/pages/web/ by Embed.cmake: do not edit.\n")
string(APPEND text "#include \"pages/WebPage.h\"\n")
foreach(name file IN ZIP_LISTS NAMES FILES)
  file(READ ${file} content)
  string(FIND "${content}" ")skelvn_asset\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the closing mark of the raw string")
  endif()
  # Inside the page a closing tag would end the script or the style early.
  string(TOLOWER "${content}" lower)
  string(REGEX MATCH "</(script|style)" early "${lower}")
  if(early)
    message(FATAL_ERROR "${file} holds ${early}, which would end its element in the page")
  endif()
  string(APPEND text "const char* const ${name} = R\"skelvn_asset(${content})skelvn_asset\";\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

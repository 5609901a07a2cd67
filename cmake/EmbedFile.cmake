# SPDX-License-Identifier: GPL-3.0-or-later
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR len "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," body "${hex}")
file(WRITE "${OUT}" "// Generated from ${IN}; do not edit.\n#include <string_view>\nnamespace valdix::resources {\nstatic const char kData[] = {${body} '\\0'};\nstd::string_view ${SYMBOL}() { return std::string_view(kData, ${len}); }\n}\n")

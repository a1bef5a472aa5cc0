#pragma once

#include <string_view>

// Names that arrive from the resource server become paths under the packs folder; these checks
// keep every such path inside it.
namespace pack_names {

// A pack file name: one path component, none of "", ".", "..", no '/', '\\' or control bytes.
// "temp" and "info.txt" are refused too: the downloader's own folder and list live beside the
// packs.
bool isPlainName(std::string_view name);

// An entry of a pack: a relative path of components that each pass as a plain name (the
// reserved words allowed), joined by single '/'; no leading or trailing '/'.
bool isPlainRelativeName(std::string_view name);

}  // namespace pack_names

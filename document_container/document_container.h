// The container every document of the suite shares: text header lines, "Data=", blocks of
// 32-bit values, and an end marker.
//
//   QvCmp<CR LF>                        magic (not checked by readers)
//   File Description=...<CR LF>         (not checked by readers)
//   Saved By=... / Version=... / Web Site=... / File Version=... / Time=dd-MMM-yyyy/hh:mm:ss
//   Data=<block><block>...              each block: count n, then n values (little-endian)
//   <0><CR LF>EOF                       end marker
//
// Inside the composer's blocks a text is a packed string: n, its length L, then n - 1 values
// holding its bytes four to a value, low byte first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "wave_core/long_lst.h"

namespace document_container {

using namespace wavecore;

// The header row of one kind of document.
struct DocumentKind {
  std::string_view Magic;
  std::string_view Description;
  std::string_view SavedBy;
  std::string_view Version;
  std::string_view FileVersion;
};

inline constexpr DocumentKind CollectionDocument{.Magic = "QvCol",
                                                 .Description = "Quillavant Wave Collection File",
                                                 .SavedBy = "Songloom",
                                                 .Version = "Apr2007",
                                                 .FileVersion = "4"};
inline constexpr DocumentKind SongDocument{.Magic = "QvCmp",
                                           .Description = "Quillavant Composer File",
                                           .SavedBy = "Songloom",
                                           .Version = "Apr2007",
                                           .FileVersion = "4"};
inline constexpr DocumentKind KidsSongDocument{.Magic = "QvSng",
                                               .Description = "Quillavant Kids Song File",
                                               .SavedBy = "Totloom",
                                               .Version = "Oct2007",
                                               .FileVersion = "2"};
inline constexpr DocumentKind KidsTuneDocument{.Magic = "QvTun",
                                               .Description = "Quillavant Kids Tune File",
                                               .SavedBy = "Totloom",
                                               .Version = "Oct2007",
                                               .FileVersion = "2"};
inline constexpr DocumentKind GeneratorDocument{.Magic = "QvGen",
                                                .Description = "Ostinex Source File",
                                                .SavedBy = "Ostinex",
                                                .Version = "Aug2005",
                                                .FileVersion = "2.1"};
inline constexpr DocumentKind InstrumentDocument{.Magic = "QvIns",
                                                 .Description = "Quillavant Instrument File",
                                                 .SavedBy = "Ostinex",
                                                 .Version = "Aug2005",
                                                 .FileVersion = "2.1"};

// The maker's web address that every document names.
std::string_view SuiteWebSite();

// Appends the header lines and "Data=", stamped with the current local date and time.
void WriteFileHeader(std::string& out, const DocumentKind& kind);
// Appends one block: the list's values at positions 0..Upper, position 0 written as Upper.
void WriteBlock(std::string& out, const LongLst& list);
// Appends the end marker.
void WriteFileFooter(std::string& out);

// The value of the header line with that key (letter case not counted), or the default when
// the file cannot be read, has no such line, or the line does not end.
std::string ReadHeaderValue(const std::string& path, std::string_view key,
                            std::string_view default_value);
// The same lookup on a document already in memory.
std::string HeaderValueIn(std::string_view bytes, std::string_view key,
                          std::string_view default_value);

// Offset of the first block, just after "Data=", or nothing when the marker is missing.
std::optional<std::size_t> FindData(std::string_view bytes);

// Reads the block at offset into positions 0..n of list (position 0 holding n) and moves offset
// past it. A negative count or one running past the end of the bytes raises "Input past end of
// file" before anything is allotted.
void ReadBlock(std::string_view bytes, std::size_t& offset, LongLst& list);

// The packed string of a text: positions 0..n, position 0 holding n.
LongLst StringToLongLst(std::string_view text);
// The text of a packed string held in a list of its own (position 1 its length, bytes from 2).
// A length beyond the list raises "Subscript out of range".
std::string LongLstToString(const LongLst& list);
// The packed string that starts at position `at` of a block; moves `at` past it. A string
// running past the block raises "Subscript out of range".
std::string TakePackedString(const LongLst& block, int64_t& at);

}  // namespace document_container

#pragma once
// A run of walk events recorded by one thread for another (XmlReadAhead):
// elements met in the streamed part, record subtrees and progress, packed
// into bytes. Names are numbered; a chunk carries the names first numbered
// in it, so that the reading side can follow without sharing a table.
//
// Layout of `bytes`, numbers as unsigned LEB128, texts as length + bytes:
//   'E' name parent depth isText [text] attributes   an element of the stream
//   'S' parent depth node                            a record subtree
//   'P' done total                                   bytes read so far
// node: type, then for an element name attributes children (nodes), for a
// processing instruction name text, for text/CDATA/comment its text.
// attributes: count, then name and value of each.
#include <exception>
#include <string>
#include <vector>

namespace vx {

struct XmlEventChunk {
    std::string bytes;
    std::vector<std::string> newNames; // numbered on from the names before
    bool last = false;                 // nothing follows
    std::exception_ptr failure;        // raised after this chunk's events (last only)
};

} // namespace vx

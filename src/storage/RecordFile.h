#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <span>
#include <vector>

#include "storage/Decoded.h"
#include "storage/SaveLayouts.h"
#include "storage/nrbf/FormatError.h"
#include "storage/nrbf/GraphWalker.h"
#include "storage/nrbf/Reader.h"
#include "storage/nrbf/Writer.h"

namespace beatclimb {

// What every save file shares: the header and library in front of the root,
// and the boundary where a stream that cannot be read becomes an error text.
struct RecordFile {
  // A writer with the header and library written; the root is next, with id
  // SaveLayouts::kRootId.
  static nrbf::Writer start(std::size_t expectedBytes) {
    nrbf::Writer w(expectedBytes);
    const std::int32_t root = w.newId();
    const std::int32_t library = w.newId();
    w.header(root);
    w.library(library, SaveLayouts::kLibrary);
    return w;
  }

  // The capacity a .NET List<T> reaches when filled by count additions: none
  // until the first, then 4, doubling whenever it is full. Lists are written
  // with it so that our files match the game's .NET build record for record;
  // the slots past the count are null.
  static std::int32_t listCapacity(std::int32_t count) {
    if (count <= 0) return 0;
    std::int64_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, 0x7FFFFFC7));  // .NET's largest array
  }

  // Parses bytes and hands the graph to read(GraphWalker&, const Object& root),
  // which returns the record or throws FormatError.
  template <class T, class F>
  static Decoded<T> decode(std::span<const std::uint8_t> bytes, F&& read) {
    Decoded<T> out;
    try {
      const nrbf::Graph graph = nrbf::Reader::parse(bytes);
      nrbf::GraphWalker walker(graph);
      const nrbf::Object& root = walker.root();
      nrbf::GraphWalker::Visit visit(walker, root);
      out.value = read(walker, root);
    } catch (const nrbf::FormatError& e) {
      out.value.reset();
      out.error = e.what();
    } catch (const std::bad_alloc&) {
      // Within the budget of the stream's size, but more than this machine
      // has to spare: the file cannot be read here, the process goes on.
      out.value.reset();
      out.error = "not enough memory to read it";
    }
    return out;
  }
};

}  // namespace beatclimb

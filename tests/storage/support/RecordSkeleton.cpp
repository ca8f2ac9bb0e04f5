/*
 * Walks a .NET binary stream once, front to back, and turns each record into lines of text that
 * can be compared. A cursor moves through the bytes while records call themselves for nested
 * members and array items. Class layouts are remembered by object id as they are met, because
 * later objects of the same class carry only that id and would be unreadable without the layout.
 * Ids are read to keep the cursor in step, but they never reach the output.
 */
#include "storage/support/RecordSkeleton.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

namespace testing_support {
namespace {

// The second field matters only for types 0 and 7, which are followed by a primitive type code;
// otherwise it stays 0.
struct Member {
  std::uint8_t type;
  std::uint8_t primitive = 0;
};

// Byte width of a primitive type code. Codes without a fixed width here throw, since a wrong guess
// would shift everything read after them.
int primitiveSize(std::uint8_t t) {
  switch (t) {
    case 1: case 2: case 10: return 1;
    case 7: case 14: return 2;
    case 8: case 11: case 15: return 4;
    case 6: case 9: case 12: case 13: case 16: return 8;
    default: throw std::runtime_error("skeleton: unsupported primitive " + std::to_string(t));
  }
}

class Scanner {
 public:
  explicit Scanner(const std::vector<std::uint8_t>& b) : b_(b) {}

  std::vector<std::string> run() {
    record();  // header
    // Top-level records follow one another until tag 11, the end record.
    while (record() != 11) {
    }
    return out_;
  }

 private:
  std::uint8_t u8() { return b_.at(p_++); }
  std::int32_t i32() {
    std::int32_t v;
    if (p_ + 4 > b_.size()) throw std::runtime_error("skeleton: truncated");
    std::memcpy(&v, b_.data() + p_, 4);
    p_ += 4;
    return v;
  }
  // A string with its byte length in front, stored seven bits at a time, lowest first; a set high
  // bit means another length byte follows. The bytes AC 02 give 44 + (2 << 7) = 300.
  std::string lps() {
    std::uint32_t n = 0;
    for (int s = 0;; s += 7) {
      const std::uint8_t c = u8();
      n |= (c & 0x7Fu) << s;
      if (!(c & 0x80)) break;
    }
    std::string v(reinterpret_cast<const char*>(b_.data() + p_), n);
    p_ += n;
    return v;
  }
  std::string hex(std::size_t n) {
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
      std::snprintf(buf, sizeof buf, "%02x", u8());
      s += buf;
    }
    return s;
  }

  // Primitive members lie inline as bare bytes without a tag. Any other member is a record of its
  // own, which may bring a whole nested object with it.
  void values(const std::vector<Member>& members) {
    for (const Member& m : members) {
      if (m.type == 0) {
        out_.push_back("  value " + hex(primitiveSize(m.primitive)));
      } else {
        record();
      }
    }
  }

  // Returns the tag of the record read.
  int record() {
    const std::uint8_t tag = u8();
    switch (tag) {
      case 0:
        i32(), i32();
        out_.push_back("header " + std::to_string(i32()) + "." + std::to_string(i32()));
        break;
      case 1: {
        i32();
        const std::int32_t meta = i32();
        // The line of the class's first appearance is repeated in full, so the output names the
        // class without its id. The lookup throws if that class has not been read yet.
        out_.push_back("class-with-id " + names_.at(meta));
        values(layouts_.at(meta));
        break;
      }
      case 4:
      case 5: {
        const std::int32_t id = i32();
        std::string line = (tag == 4 ? "system-class " : "class ") + lps();
        const std::int32_t n = i32();
        for (std::int32_t i = 0; i < n; ++i) line += " " + lps();
        std::vector<Member> members(n);
        // The type codes of all members come first, then the extra information for those that need
        // it, hence two loops.
        for (auto& m : members) m.type = u8();
        for (auto& m : members) {
          line += " t" + std::to_string(m.type);
          if (m.type == 0 || m.type == 7) {
            m.primitive = u8();
            line += ":" + std::to_string(m.primitive);
          } else if (m.type == 3) {
            line += ":" + lps();
          } else if (m.type == 4) {
            line += ":" + lps();
            i32();
          }
        }
        // Only tag 5 has a library id, and it comes after the member types.
        if (tag == 5) i32();
        out_.push_back(line);
        // Stored before the values are read, because a nested object may already refer back to
        // this class.
        names_[id] = line;
        layouts_[id] = members;
        values(members);
        break;
      }
      case 6:
        i32();
        out_.push_back("string " + lps());
        break;
      case 7: {
        i32();
        const std::uint8_t kind = u8();
        const std::int32_t rank = i32();
        std::string line = "array kind" + std::to_string(kind) + " rank" + std::to_string(rank);
        std::int32_t length = 0;
        for (std::int32_t r = 0; r < rank; ++r) line += " len" + std::to_string(length = i32());
        const std::uint8_t type = u8();
        line += " t" + std::to_string(type);
        if (type == 0 || type == 7) line += ":" + std::to_string(u8());
        if (type == 3) line += ":" + lps();
        if (type == 4) {
          line += ":" + lps();
          i32();
        }
        out_.push_back(line);
        // Counts slots, not records: with length 5, two references and a run of 3 nulls fill the
        // array in three records.
        for (std::int32_t k = 0; k < length;) k += items();
        break;
      }
      case 9:
        i32();
        out_.push_back("  reference");
        break;
      case 10:
        out_.push_back("  null");
        break;
      case 11:
        out_.push_back("end");
        break;
      case 12:
        i32();
        out_.push_back("library " + lps());
        break;
      case 15: {
        i32();
        const std::int32_t n = i32();
        const std::uint8_t type = u8();
        out_.push_back("primitive-array " + std::to_string(n) + " t" + std::to_string(type) + " " +
                       hex(static_cast<std::size_t>(n) * primitiveSize(type)));
        break;
      }
      default:
        throw std::runtime_error("skeleton: record " + std::to_string(tag));
    }
    return tag;
  }

  // One array item record; returns the slots it covers.
  int items() {
    // The tag is only peeked at, because record() must read it again for anything that is not a
    // null run.
    const std::size_t at = p_;
    const std::uint8_t tag = b_.at(at);
    if (tag == 13) {
      ++p_;
      const int n = u8();
      out_.push_back("  nulls " + std::to_string(n));
      return n;
    }
    // The same run as tag 13 but with a four-byte count. Both print the same text, so the skeleton
    // does not tell them apart.
    if (tag == 14) {
      ++p_;
      const int n = i32();
      out_.push_back("  nulls " + std::to_string(n));
      return n;
    }
    record();
    return 1;
  }

  // Held by reference, so the bytes must outlive the scanner; the single call below finishes
  // within one expression.
  const std::vector<std::uint8_t>& b_;
  std::size_t p_ = 0;
  std::vector<std::string> out_;
  std::map<std::int32_t, std::string> names_;
  std::map<std::int32_t, std::vector<Member>> layouts_;
};

}  // namespace

std::vector<std::string> recordSkeleton(const std::vector<std::uint8_t>& bytes) { return Scanner(bytes).run(); }

}  // namespace testing_support

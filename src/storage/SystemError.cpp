#include "storage/SystemError.h"

#include <cstring>

namespace beatclimb {

std::string SystemError::reason(int error) {
  char buffer[256];
  // The GNU strerror_r: returns the text, which need not be in the buffer.
  std::string text = strerror_r(error, buffer, sizeof buffer);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() == 1 || text[1] < 'A' || text[1] > 'Z')) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

}  // namespace beatclimb

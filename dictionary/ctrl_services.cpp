/*
 * Packs a control's picture into a stream handed to the caller.
 */
#include "dictionary/ctrl_services.h"

namespace zyl {

std::unique_ptr<T_Stream> New_Stream_From_Bitmap(const O_Ctrl_Bitmap* bitmap) {
  auto stream = std::make_unique<T_Stream>();
  stream->file_ext("BMP");
  if (bitmap != nullptr && !bitmap->Empty()) {
    stream->Write(bitmap->BMP_Bytes());
    // Rewound so the caller starts at the first byte.
    stream->Position(0);
  }
  return stream;
}

}  // namespace zyl

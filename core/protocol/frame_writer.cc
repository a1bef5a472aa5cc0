/*
 * Builds one outgoing frame in frame_, which is reused, so each write overwrites the frame before
 * it. The body is the packet's bytes if it has some, else its JSON, else its command text. Text to
 * be enciphered is placed behind room for both headers, so that finishBlock can work in place, and
 * the frame header is filled in last, once the body size is known.
 */
#include "core/protocol/frame_writer.h"

#include <cstring>

#include "core/json/obj.h"
#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/protocol/frame.h"
#include "core/protocol/tea.h"

namespace protocol {

namespace {

constexpr int kBlockOffset = kHeaderSize;
constexpr int kPlainOffset = kHeaderSize + kBlockHeaderSize;
// The largest plaintext whose block still fits the body limit.
constexpr int kMaxPlain = kBodyBufferSize - kBlockHeaderSize;

}  // namespace

int FrameWriter::write(const Packet& packet, const TEA& cipher, const CommandParser& parser) {
  if (frame_.empty()) frame_.resize(kFrameBufferSize);
  int bodySize = -1;
  if (packet.getBytesLen() > 0) {
    const int length = packet.getBytesLen();
    if (packet.getEncrypt()) {
      if (length > kMaxPlain) return -1;
      std::memcpy(frame_.data() + kPlainOffset, packet.getBytes(), static_cast<size_t>(length));
      bodySize = finishBlock(length, cipher);
    } else {
      if (length > kFrameBufferSize - kHeaderSize) return -1;
      std::memcpy(frame_.data() + kHeaderSize, packet.getBytes(), static_cast<size_t>(length));
      bodySize = length;
    }
  } else {
    text_.clear();
    if (packet.getJson()) {
      text_ = packet.getJson()->toJson();
    } else {
      parser.packCommand(&packet, text_);
    }
    // Compared as size_t before the conversion to int, so an oversized text cannot wrap to a small
    // length.
    if (text_.size() > static_cast<size_t>(kMaxPlain)) return -1;
    const int length = static_cast<int>(text_.size());
    std::memcpy(frame_.data() + kPlainOffset, text_.data(), text_.size());
    bodySize = finishBlock(length, cipher);
  }
  if (bodySize < 0) return -1;
  auto* bytes = reinterpret_cast<unsigned char*>(frame_.data());
  bytes[0] = static_cast<unsigned char>(packet.getType());
  writeBig32(bytes + 1, static_cast<uint32_t>(bodySize));
  return bodySize + kHeaderSize;
}

int FrameWriter::finishBlock(int plainLength, const TEA& cipher) {
  // The padded block must fit the body limit too; the frame buffer always has room for it.
  if (TEA::blockSize(plainLength) > kBodyBufferSize) return -1;
  return cipher.encrypt(frame_.data() + kBlockOffset, plainLength);
}

}  // namespace protocol

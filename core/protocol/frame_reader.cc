/*
 * Turns one received frame into packets appended to the caller's list. read sizes the frame with
 * isPacket and chooses by type: command and JSON blocks go through readBlock, resource records
 * through readResource, a notify becomes a "message" attribute, and the remaining types set the
 * session key. That key decides how every later block is deciphered, so frames must be read in the
 * order they arrive. A dropped frame still counts as consumed, which keeps the caller aligned on
 * the next header.
 */
#include "core/protocol/frame_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/cache/storage.h"
#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/protocol/frame.h"
#include "core/protocol/tea.h"

namespace protocol {

namespace {

constexpr int kResourceCommand = 56;
constexpr int kJsonCommand = 150;

const unsigned char* bytesOf(const char* data) {
  return reinterpret_cast<const unsigned char*>(data);
}

}  // namespace

FrameReader::FrameReader(TEA& cipher, CommandParser* parser, Storage* store)
    : cipher_(cipher), parser_(parser), store_(store) {}

int FrameReader::read(const char* data, int available, std::vector<Packet*>& out) {
  const int size = isPacket(data, available);
  if (size <= 0) return size;
  const unsigned char type = bytesOf(data)[0];
  const char* body = data + kHeaderSize;
  const int length = size - kHeaderSize;
  switch (type) {
    case kFrameXml:
    case kFrameJson:
      readBlock(type, body, length, out);
      break;
    case kFrameResource:
      readResource(body, length, out);
      break;
    case kFrameNotify: {
      auto* packet = new Packet(-1);
      packet->add("message", std::string(body, static_cast<size_t>(length)));
      packet->setType(static_cast<signed char>(type));
      out.push_back(packet);
      break;
    }
    default: {
      // 3, 4 and every unknown type: a key frame.
      if (length < kKeySize) return -1;
      cipher_.setKey(body);
      auto* packet = new Packet(-1);
      packet->setType(static_cast<signed char>(type));
      out.push_back(packet);
      break;
    }
  }
  return size;
}

void FrameReader::readBlock(unsigned char type, const char* body, int size,
                            std::vector<Packet*>& out) {
  if (size < kBlockHeaderSize) return;
  if (decipher_.size() < static_cast<size_t>(size)) {
    // Grows straight to the full receive buffer size, so later frames reuse the same memory.
    decipher_.resize(std::max(static_cast<size_t>(kReceiveBufferSize), static_cast<size_t>(size)));
  }
  // Deciphering works in place and the caller's bytes may only be read, hence the copy.
  std::memcpy(decipher_.data(), body, static_cast<size_t>(size));
  // The declared length is taken as at most the deciphered bytes (a -1 here, the body being
  // long enough, is a length past the int range): a block cut short keeps what arrived.
  const int declared = cipher_.decrypt(decipher_.data(), size);
  // A 23-byte body has 19 bytes after its length, so two whole blocks, 16 bytes, count. A declared
  // length of 20 is then cut to 16, and one of 5 stays 5, which drops the padding.
  const int deciphered = (size - kBlockHeaderSize) / 8 * 8;
  const int plain = declared < 0 ? deciphered : std::min(declared, deciphered);
  const char* text = decipher_.data() + kBlockHeaderSize;
  if (type == kFrameJson) {
    auto* packet = new Packet(kJsonCommand);
    packet->fromJson(text, plain);
    packet->setType(static_cast<signed char>(type));
    out.push_back(packet);
    return;
  }
  readCommand(text, plain, out);
}

void FrameReader::readCommand(const char* text, int length, std::vector<Packet*>& out) {
  if (!parser_) parser_ = CommandParser::getInstance();
  Packet* root = parser_->parseCommand(text, length);
  if (!root) return;
  if (root->getName() != -1) {
    root->setType(kFrameXml);
    out.push_back(root);
    return;
  }
  // A batch: its commands are queued one by one, in document order; the root goes.
  for (Packet* child : root->getChildren()) {
    child->setType(kFrameXml);
    // The caller gets a count of its own on each child, taken before the root is released below.
    child->retain();
    out.push_back(child);
  }
  root->release();
}

void FrameReader::readResource(const char* body, int size, std::vector<Packet*>& out) {
  const unsigned char* bytes = bytesOf(body);
  // Each length is checked against what is left of the body before it is used.
  int pos = 10;
  if (size < pos + 2) return;
  const int versionLength = static_cast<int>(readBig16(bytes + pos));
  pos += 2;
  // The 2 covers the key length field that follows the version, so it can be read without another
  // check.
  if (size - pos < versionLength + 2) return;
  std::string version(body + pos, static_cast<size_t>(versionLength));
  pos += versionLength;
  const int keyLength = static_cast<int>(readBig16(bytes + pos));
  pos += 2;
  if (size - pos < keyLength + 1) return;
  std::string key(body + pos, static_cast<size_t>(keyLength));
  // For a 30-byte body with a 3-byte version and a 4-byte key, the data starts at 10 + 2 + 3 + 2 +
  // 4 + 1 = 22 and is 8 bytes long.
  pos += keyLength + 1;
  const char* data = body + pos;
  const int dataLength = size - pos;

  auto* packet = new Packet(kResourceCommand);
  packet->add("version", version);
  packet->add("reskey", key);
  packet->add("mount", dataLength);
  // Data of up to 1024 bytes gets no "url"; its packet carries only the length, in "mount".
  if (dataLength > kResourceKeepLimit) {
    const int id = Storage::cacheId(key);
    packet->add("url", store_ ? store_->saveFile(id, data, dataLength, version) : std::string());
  }
  packet->setType(kFrameResource);
  out.push_back(packet);
}

}  // namespace protocol

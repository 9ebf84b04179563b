/*
 * Keeps XML documents on disk as Base64 text of AES-256 ciphertext. Saving prints the whole
 * document, enciphers and encodes it, then writes it atomically; loading runs the same steps
 * backwards and reports Missing, Damaged or Ok. The key and the two folders are shared by all
 * calls, and the key must be set before anything is saved or loaded. The SetElementValue overloads
 * and AddElement change the caller's tree first and then save all of it.
 */
#include "storage/xml/XmlManager.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/AtomicFile.h"
#include "core/Log.h"

namespace {

std::string g_key;  // empty: no key set
std::string g_persistentDir = ".";
std::string g_dataDir = ".";

// Frees the context on every return path of RunCipher. It must not be copied, as both copies would
// free the same context.
struct CipherCtx {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// Handles both directions with OpenSSL's default padding, which fills up the last block and adds a
// full one when the input already fits: 20 bytes become 32, and 16 bytes also become 32.
std::optional<std::string> RunCipher(std::string_view input, bool encrypt) {
  if (g_key.size() != 32) {
    wslog::Error("[XmlManager] No cipher key is set.");
    return std::nullopt;
  }
  CipherCtx c;
  if (c.ctx == nullptr) return std::nullopt;
  const auto* key = reinterpret_cast<const unsigned char*>(g_key.data());
  if (EVP_CipherInit_ex(c.ctx, EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // The update step can write a little more than the input and the final step up to one more
  // 16-byte block, so 32 spare bytes are enough.
  std::string out(input.size() + 32, '\0');
  int len = 0;
  auto* outPtr = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(c.ctx, outPtr, &len, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  int finalLen = 0;
  // When deciphering, this step checks the padding, so a wrong key or damaged data usually fails
  // here.
  if (EVP_CipherFinal_ex(c.ctx, outPtr + len, &finalLen) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(len + finalLen));
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  // Every 3 bytes, or part of 3, take 4 characters, and EVP_EncodeBlock adds a terminating zero:
  // 32 bytes need 44 + 1. The returned length leaves out the zero, so the resize below drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict decoding: line breaks and spaces are ignored, anything else that is
// not Base64 makes the whole text invalid.
std::optional<std::string> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
    clean.push_back(c);
  }
  if (clean.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  for (size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    if (c == '=') {
      // Padding may stand only in the last two places. The size is a non-zero multiple of 4 here,
      // so the subtraction cannot wrap.
      if (i < clean.size() - 2) return std::nullopt;
      ++pad;
    } else if (!IsBase64Char(c) || pad > 0) {
      return std::nullopt;
    }
  }
  std::string out(clean.size() / 4 * 3, '\0');
  // Empty text decodes to an empty string, not to a failure; Decrypt turns it down itself.
  if (clean.empty()) return out;
  int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" yields 3, and taking off the 2 padding
  // characters leaves the single byte "A".
  if (n < 0 || static_cast<size_t>(n) < pad) return std::nullopt;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

bool WriteAtomically(const std::string& path, const std::string& content) {
  const core::AtomicWriteResult written = core::WriteFileAtomically(path, content);
  if (!written) wslog::Error("[XmlManager] Cannot save the store: ", written.Error());
  return written.Ok();
}

std::string DocumentText(pugi::xml_node node) {
  std::ostringstream out;
  // Printing starts at the root, so the whole document is written whichever of its nodes was
  // passed in.
  node.root().print(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

bool XmlManager::SetKey(std::string_view key) {
  if (key.size() != 32) {
    wslog::Error("[XmlManager] The cipher key must be 32 characters; key refused.");
    // A refused key also drops the earlier one, so later calls fail instead of going on with the
    // old key.
    g_key.clear();
    return false;
  }
  g_key.assign(key);
  return true;
}

bool XmlManager::HasKey() {
  return g_key.size() == 32;
}

std::string XmlManager::SetPersistentDataPath(std::string dir) {
  // The previous folder is returned, so a caller can restore it.
  return std::exchange(g_persistentDir, std::move(dir));
}
std::string XmlManager::SetDataPath(std::string dir) {
  return std::exchange(g_dataDir, std::move(dir));
}

std::optional<std::string> XmlManager::Encrypt(std::string_view text) {
  auto cipher = RunCipher(text, true);
  if (!cipher) return std::nullopt;
  return Base64Encode(*cipher);
}

std::optional<std::string> XmlManager::Decrypt(std::string_view base64) {
  auto bytes = Base64Decode(base64);
  // Ciphertext comes in whole 16-byte blocks, and even empty text enciphers to one block of
  // padding, so other sizes are refused before the cipher runs.
  if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
  return RunCipher(*bytes, false);
}

bool XmlManager::EncrtyptSaveXML(std::string_view text, const std::string& path) {
  auto cipher = Encrypt(text);
  // If enciphering fails, nothing is written and the file at path stays as it was.
  if (!cipher) return false;
  return WriteAtomically(path, *cipher);
}

XmlManager::LoadResult XmlManager::DecrtyptLoadXML(const std::string& path) {
  LoadResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.status = LoadStatus::Missing;
    return result;
  }
  std::ostringstream content;
  content << in.rdbuf();
  // Set in advance, so both failure returns below report Damaged; a missing key ends up there too.
  result.status = LoadStatus::Damaged;
  auto plain = Decrypt(content.str());
  if (!plain) {
    result.error = "the file does not decipher";
    wslog::Error("[XmlManager] ", path, ": ", result.error);
    return result;
  }
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result parsed =
      doc->load_buffer(plain->data(), plain->size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed || !doc->document_element()) {
    result.error = std::string("the deciphered text is not XML: ") + parsed.description();
    wslog::Error("[XmlManager] ", path, ": ", result.error);
    return result;
  }
  result.status = LoadStatus::Ok;
  // Node handles do not own the tree, so the result's document must outlive any node taken from
  // it.
  result.document = std::move(doc);
  return result;
}

bool XmlManager::InitFile(const std::string& path, std::string_view text) {
  std::error_code ec;
  // An existing file is kept without checking that it deciphers.
  if (std::filesystem::exists(path, ec)) return true;
  return EncrtyptSaveXML(text, path);
}

bool XmlManager::SaveDocument(const std::string& path, pugi::xml_node node) {
  if (!node) {
    wslog::Error("[XmlManager] Nothing to save to ", path);
    return false;
  }
  return EncrtyptSaveXML(DocumentText(node), path);
}

bool XmlManager::SetElementValue(const std::string& path, pugi::xml_node root, const std::string& valueName,
                                 const std::string& value) {
  pugi::xml_node child = root.child(valueName.c_str());
  if (!child) {
    wslog::Warning("[XmlManager] No element ", valueName, " to set.");
    return false;
  }
  // The tree is changed before the save, so when saving fails the new value remains in memory.
  // Only the first child of that name is set.
  child.text().set(value.c_str());
  return SaveDocument(path, root);
}

bool XmlManager::SetElementValue(const std::string& path, pugi::xml_node root, const std::string& name,
                                 const std::string& valueName, const std::string& value) {
  pugi::xml_node parent = root.child(name.c_str());
  if (!parent) {
    wslog::Warning("[XmlManager] No element ", name, " to set.");
    return false;
  }
  pugi::xml_node child = parent.child(valueName.c_str());
  if (!child) {
    wslog::Warning("[XmlManager] No element ", name, "/", valueName, " to set.");
    return false;
  }
  child.text().set(value.c_str());
  return SaveDocument(path, root);
}

// Updates only elements that root already has: with a and b in root and b and c in value, b is
// copied, a keeps its text and c is ignored.
bool XmlManager::SetElementValue(const std::string& path, pugi::xml_node root, pugi::xml_node value) {
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    pugi::xml_node source = value.child(child.name());
    // An element that is present but empty in value clears the text; one that is absent leaves it
    // alone.
    if (source) child.text().set(source.text().get());
  }
  return SaveDocument(path, root);
}

bool XmlManager::SetElementValue(const std::string& path, pugi::xml_node root, const std::string& name,
                                 pugi::xml_node value) {
  pugi::xml_node parent = root.child(name.c_str());
  if (!parent) {
    wslog::Warning("[XmlManager] No element ", name, " to set.");
    return false;
  }
  // Same matching as in the overload above, but among the children of the named element.
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    pugi::xml_node source = value.child(child.name());
    if (source) child.text().set(source.text().get());
  }
  return SaveDocument(path, root);
}

bool XmlManager::AddElement(const std::string& path, pugi::xml_node root, pugi::xml_node element) {
  if (!root || !element) return false;
  // The copy is deep and element stays unchanged, so it may belong to another document. Adding it
  // twice gives two entries.
  root.append_copy(element);
  return SaveDocument(path, root);
}

std::string XmlManager::GetPersistentFilePath(const std::string& name) {
  return g_persistentDir + "/" + name + ".xml";
}

std::string XmlManager::GetFilePath(const std::string& name) {
  return g_dataDir + "/Star/Resources/Config/" + name + ".xml";
}

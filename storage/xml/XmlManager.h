#pragma once
// The enciphered XML store: small XML documents kept in the data folder as
// Base64 text of their AES-256-ECB (PKCS#7) encryption, so they are not
// edited by hand. The 32-character key is a setting (SetKey); files written
// under one key can only be read back with the same key.

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

class XmlManager {
 public:
  enum class LoadStatus { Ok, Missing, Damaged };

  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::unique_ptr<pugi::xml_document> document;  // set when status is Ok
    std::string error;                             // set when status is Damaged
    [[nodiscard]] pugi::xml_node Root() const {
      return document ? document->document_element() : pugi::xml_node();
    }
    explicit operator bool() const { return status == LoadStatus::Ok; }
  };

  // The key must be exactly 32 bytes; anything else is refused (logged) and
  // leaves the store without a key, so every operation fails cleanly.
  static bool SetKey(std::string_view key);
  [[nodiscard]] static bool HasKey();

  // The app's private data folder and its editor-time data folder.
  static std::string SetPersistentDataPath(std::string dir);
  static std::string SetDataPath(std::string dir);

  // Base64(AES-256-ECB(utf8)); nothing without a key.
  [[nodiscard]] static std::optional<std::string> Encrypt(std::string_view text);
  // Nothing when the text is not Base64, not a multiple of the block size,
  // or does not decipher under the key (bad padding).
  [[nodiscard]] static std::optional<std::string> Decrypt(std::string_view base64);

  // Replaces the file atomically (temporary file, then rename).
  [[nodiscard]] static bool EncrtyptSaveXML(std::string_view text, const std::string& path);
  [[nodiscard]] static LoadResult DecrtyptLoadXML(const std::string& path);
  // Creates the file holding the enciphered text when it does not exist;
  // an existing file is left untouched. False only when writing failed.
  static bool InitFile(const std::string& path, std::string_view text);

  // Set the text of root/valueName (or root/name/valueName), then save the
  // whole document that root belongs to.
  static bool SetElementValue(const std::string& path, pugi::xml_node root, const std::string& valueName,
                              const std::string& value);
  static bool SetElementValue(const std::string& path, pugi::xml_node root, const std::string& name,
                              const std::string& valueName, const std::string& value);
  // For every child of root (or of root/name), copy the text of the same-named
  // child of value; then save.
  static bool SetElementValue(const std::string& path, pugi::xml_node root, pugi::xml_node value);
  static bool SetElementValue(const std::string& path, pugi::xml_node root, const std::string& name,
                              pugi::xml_node value);
  // Appends a copy of element to root, then saves.
  static bool AddElement(const std::string& path, pugi::xml_node root, pugi::xml_node element);

  [[nodiscard]] static std::string GetPersistentFilePath(const std::string& name);
  [[nodiscard]] static std::string GetFilePath(const std::string& name);

  // Writes the document that node belongs to, enciphered, to path.
  static bool SaveDocument(const std::string& path, pugi::xml_node node);
};

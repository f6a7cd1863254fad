// Private profile strings: "key=value" lines in "[section]"s of an INI file.
#pragma once

#include <QString>

class ProfileFile {
 public:
  explicit ProfileFile(QString path) : path_(std::move(path)) {}
  // "Vantrell.ini" in $XDG_CONFIG_HOME/vantrell/ (default ~/.config/vantrell/).
  static ProfileFile settings();

  QString readString(const QString& section, const QString& key, const QString& fallback) const;
  int readInt(const QString& section, const QString& key, int fallback) const;
  // Sets the key, adding the section or the key when missing; the file is
  // replaced whole, so a failed write leaves the old one. False on failure.
  bool writeString(const QString& section, const QString& key, const QString& value) const;
  const QString& path() const { return path_; }

 private:
  QString path_;
};

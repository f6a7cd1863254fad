/*
 * Keeps "key=value" settings in "[section]" blocks of a text file and re-reads the whole file on
 * every call. readLines splits the file into lines, and findKey scans them for the section and the
 * key, both matched case-insensitively. writeString changes that list in memory and then writes
 * all of it back through QSaveFile.
 */
#include "profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

QStringList readLines(const QString& path) {
  QFile file(path);
  // A missing or unreadable file counts as empty, so reads give the fallback and the first write
  // creates the file.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split('\n');
}

// "[name]" gives name; any other line gives a null string.
QString sectionName(const QString& line) {
  QString t = line.trimmed();
  if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']')) return {};
  return t.mid(1, t.size() - 2).trimmed();
}

// The line index of `key` in `section`, or -1; `sectionEnd` receives the index
// after the section's last line (-1 when the section is missing).
int findKey(const QStringList& lines, const QString& section, const QString& key, int& sectionEnd) {
  sectionEnd = -1;
  bool inSection = false;
  for (int i = 0; i < lines.size(); i++) {
    QString name = sectionName(lines[i]);
    if (!name.isNull()) {
      inSection = name.compare(section, Qt::CaseInsensitive) == 0;
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // Blank lines do not move sectionEnd, so a new key goes after the section's last entry. For
    // ["[A]","x=1","","[B]"] the end is 2, and y=2 is inserted before the blank line.
    if (!lines[i].trimmed().isEmpty()) sectionEnd = i + 1;
    int eq = lines[i].indexOf('=');
    // eq > 0 skips lines that start with '=' and lines without one. The first match wins, even
    // when the section appears twice.
    if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

}  // namespace

ProfileFile ProfileFile::settings() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.config";
  return ProfileFile(base + "/vantrell/Vantrell.ini");
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
  QStringList lines = readLines(path_);
  int end;
  int i = findKey(lines, section, key, end);
  if (i < 0) return fallback;
  // The value is everything after the first '=', trimmed, so it may contain '=' but keeps no outer
  // spaces.
  return lines[i].mid(lines[i].indexOf('=') + 1).trimmed();
}

int ProfileFile::readInt(const QString& section, const QString& key, int fallback) const {
  bool ok = false;
  // A missing key gives a null string, which fails toInt just as non-numeric text does, so both
  // return the fallback.
  int value = readString(section, key, QString()).toInt(&ok);
  return ok ? value : fallback;
}

bool ProfileFile::writeString(const QString& section, const QString& key,
                              const QString& value) const {
  QStringList lines = readLines(path_);
  // Dropping the empty piece after the final newline keeps an appended section from following a
  // blank line; the write adds that newline back.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  int end;
  int i = findKey(lines, section, key, end);
  QString entry = key + "=" + value;
  if (i >= 0) {
    lines[i] = entry;
  } else if (end >= 0) {
    lines.insert(end, entry);
  } else {
    lines << "[" + section + "]" << entry;
  }
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
  // QSaveFile writes to a separate file and only replaces the old one in commit.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  file.write((lines.join('\n') + '\n').toUtf8());
  return file.commit();
}

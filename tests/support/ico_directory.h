#pragma once

#include <QByteArray>
#include <QtEndian>

#include <vector>

// One entry of an ICO file's directory, as stored.
struct IcoEntry {
    int width = 0;  // 256 where the file stores 0
    int height = 0;
    int bit_count = 0;
    QByteArray data; // the entry's image bytes
};

// The entries of an ICO file; empty when the header is not an icon's.
inline std::vector<IcoEntry> read_ico_directory(const QByteArray& file)
{
    std::vector<IcoEntry> entries;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    if (file.size() < 6 || qFromLittleEndian<quint16>(bytes) != 0 || qFromLittleEndian<quint16>(bytes + 2) != 1)
        return entries;
    const int count = qFromLittleEndian<quint16>(bytes + 4);
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const uchar* e = bytes + 6 + 16 * i;
        IcoEntry entry;
        entry.width = e[0] == 0 ? 256 : e[0];
        entry.height = e[1] == 0 ? 256 : e[1];
        entry.bit_count = qFromLittleEndian<quint16>(e + 6);
        const quint32 size = qFromLittleEndian<quint32>(e + 8);
        const quint32 offset = qFromLittleEndian<quint32>(e + 12);
        entry.data = file.mid(qsizetype(offset), qsizetype(size));
        entries.push_back(entry);
    }
    return entries;
}

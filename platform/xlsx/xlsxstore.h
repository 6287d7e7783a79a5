#pragma once
// The compact stores behind a workbook read from a file: texts one after
// another in large blocks, and arrays kept in chunks that never move, so a
// sheet of ten million cells takes a few hundred MiB instead of gigabytes
// and no array is copied while it grows.

#include <QString>

#include <memory>
#include <vector>

namespace QXlsx {

// The workbook's texts (shared strings, cell texts, formulas, attributes),
// each kept as its length followed by its UTF-16 characters, at most 65,535
// of them. A text is named by its offset, which stays valid while the pool
// lives; texts are only added.
class TextPool
{
public:
    static constexpr int maxLength = 65535;

    // Adds the text (at most maxLength characters) and returns its offset.
    quint32 add(const QChar *text, int length);
    quint32 add(const QString &text) { return add(text.constData(), text.size()); }

    int length(quint32 offset) const { return at(offset)[0]; }
    const QChar *chars(quint32 offset) const { return reinterpret_cast<const QChar *>(at(offset) + 1); }
    QString text(quint32 offset) const { return QString(chars(offset), length(offset)); }
    // Characters held, the lengths included.
    qint64 size() const { return m_held; }

    // Where the pool stands, to take back all texts added after it.
    struct Mark {
        size_t blocks;
        quint32 used;
        qint64 held;
    };
    Mark mark() const { return {m_blocks.size(), m_used, m_held}; }
    void rollBack(const Mark &m)
    {
        m_blocks.resize(m.blocks);
        m_used = m.used;
        m_held = m.held;
    }

private:
    static constexpr int kBlockBits = 20; // 2 MiB blocks
    static constexpr quint32 kBlockSize = quint32(1) << kBlockBits;

    const char16_t *at(quint32 offset) const
    {
        return m_blocks[offset >> kBlockBits].get() + (offset & (kBlockSize - 1));
    }

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    quint32 m_used = kBlockSize; // in the last block
    qint64 m_held = 0;
};

// An array that grows at its end in chunks of 4,096 elements: an element
// never moves, so pointers to it stay valid, and growing never copies.
template <typename T>
class ChunkedArray
{
public:
    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    T &operator[](qint64 i) { return m_chunks[size_t(i >> kBits)][i & kMask]; }
    const T &operator[](qint64 i) const { return m_chunks[size_t(i >> kBits)][i & kMask]; }
    T &last() { return (*this)[m_size - 1]; }
    const T &last() const { return (*this)[m_size - 1]; }

    T &append(const T &value)
    {
        if ((m_size & kMask) == 0)
            m_chunks.emplace_back(new T[kChunk]);
        T &slot = (*this)[m_size++];
        slot = value;
        return slot;
    }
    // Drops the elements from n on, and the chunks they leave empty.
    void truncate(qint64 n)
    {
        if (n >= m_size)
            return;
        m_size = n;
        m_chunks.resize(size_t((n + kMask) >> kBits));
    }
    void clear() { truncate(0); }

private:
    static constexpr int kBits = 12;
    static constexpr qint64 kChunk = qint64(1) << kBits;
    static constexpr qint64 kMask = kChunk - 1;
    std::vector<std::unique_ptr<T[]>> m_chunks;
    qint64 m_size = 0;
};

} // namespace QXlsx

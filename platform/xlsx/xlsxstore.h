#pragma once
// The compact stores behind a workbook read from a file: texts one after
// another in large blocks, and arrays kept in chunks that never move, so a
// sheet of ten million cells takes a few hundred MiB instead of gigabytes
// and no array is copied while it grows.

#include <QString>
#include <QtAlgorithms>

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

// An array that grows at its end in chunks: an element never moves, so
// pointers to it stay valid, and growing never copies. The first chunks
// hold 16, 16, 32, ... 2,048 elements (4,096 together), the others 4,096
// each, so that the many small arrays of a workbook of many sheets take
// little more than they hold, and a large array no more than one chunk.
template <typename T>
class ChunkedArray
{
public:
    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    T &operator[](qint64 i) { return m_chunks[chunkOf(i)][offsetOf(i)]; }
    const T &operator[](qint64 i) const { return m_chunks[chunkOf(i)][offsetOf(i)]; }
    T &last() { return (*this)[m_size - 1]; }
    const T &last() const { return (*this)[m_size - 1]; }
    // The elements the next append sets aside (a new chunk), 0 when it
    // has room.
    qint64 growth() const { return m_size < capacityOf(m_chunks.size()) ? 0 : chunkSize(m_chunks.size()); }

    T &append(const T &value)
    {
        if (m_size == capacityOf(m_chunks.size()))
            m_chunks.emplace_back(new T[size_t(chunkSize(m_chunks.size()))]);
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
        m_chunks.resize(n == 0 ? 0 : chunkOf(n - 1) + 1);
    }
    void clear() { truncate(0); }

private:
    static constexpr int kBits = 12;
    static constexpr qint64 kChunk = qint64(1) << kBits;
    static constexpr qint64 kMask = kChunk - 1;
    static constexpr int kFirstBits = 4;
    static constexpr qint64 kFirst = qint64(1) << kFirstBits;
    static constexpr size_t kSmallChunks = kBits - kFirstBits + 1; // holding kChunk together

    static int topBit(qint64 i) { return 63 - qCountLeadingZeroBits(quint64(i)); }
    static size_t chunkOf(qint64 i)
    {
        if (i >= kChunk)
            return size_t(i >> kBits) + kSmallChunks - 1;
        return i < kFirst ? 0 : size_t(topBit(i) - kFirstBits + 1);
    }
    static qint64 offsetOf(qint64 i)
    {
        if (i >= kChunk)
            return i & kMask;
        return i < kFirst ? i : i - (qint64(1) << topBit(i));
    }
    static qint64 chunkSize(size_t k)
    {
        return k == 0 ? kFirst : k < kSmallChunks ? kFirst << (k - 1) : kChunk;
    }
    static qint64 capacityOf(size_t chunks)
    {
        if (chunks <= kSmallChunks)
            return chunks == 0 ? 0 : kFirst << (chunks - 1);
        return kChunk * qint64(chunks - kSmallChunks + 1);
    }

    std::vector<std::unique_ptr<T[]>> m_chunks;
    qint64 m_size = 0;
};

} // namespace QXlsx

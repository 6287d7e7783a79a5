#pragma once
// Parts that go to the XML reader are looked over first, byte by byte: the
// reader holds a whole tag, run of text or comment at once, and every open
// element, so a part made of one endless text or of elements nested a
// million deep would take many times its size. Also the device the reader
// reads such a part through, a few KiB at a time, from one or more pieces of
// it without copying them.

#include <QIODevice>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace QXlsx {

class XmlShapeCheck
{
public:
    enum Problem { None, TooDeep, PieceTooLong };

    XmlShapeCheck(int maxDepth, qint64 maxPiece) : m_maxDepth(maxDepth), m_maxPiece(maxPiece) {}

    // Looks over the next bytes of the text (pieces of one text are fed in
    // order, each ending between two tags). False once the text nests
    // deeper than maxDepth, or a piece, or the tags open at once, are
    // longer than maxPiece. Text that is not well-formed counts as within:
    // the reader that reads it next says what is wrong.
    bool feed(const char *begin, const char *end);
    Problem problem() const { return m_problem; }
    // Why the part cannot go to the reader, naming the bound; empty when
    // it can.
    QString refusal(const QString &part) const;

private:
    bool fail(Problem p)
    {
        m_problem = p;
        return false;
    }
    // The end of a piece that starts at p and ends after `close` (of n
    // bytes), or nullptr (the problem set) when it is longer than allowed.
    const char *pieceEnd(const char *p, const char *end, const char *close, int n);

    int m_maxDepth;
    qint64 m_maxPiece;
    QVector<qint64> m_open; // lengths of the open start tags
    qint64 m_openBytes = 0;
    Problem m_problem = None;
};

// A read-only device over pieces of memory, read one after the other. The
// pieces must outlive the device.
class PiecesDevice : public QIODevice
{
public:
    void addPiece(const char *data, qint64 size) { m_pieces.append({data, size}); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Piece {
        const char *data;
        qint64 size;
    };
    QVector<Piece> m_pieces;
    int m_piece = 0;
    qint64 m_at = 0;
};

} // namespace QXlsx

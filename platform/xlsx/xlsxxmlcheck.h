#pragma once
// Parts that go to the XML reader are looked over first, byte by byte: the
// reader holds a whole tag, run of text or comment at once, and every open
// element, so a part made of one endless text or of elements nested a
// million deep would take many times its size. Also the device the reader
// reads such a part through, looked over as it goes, so that a part need
// not be held whole.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

namespace QXlsx {

class XmlShapeCheck
{
public:
    enum Problem { None, TooDeep, PieceTooLong };

    XmlShapeCheck(int maxDepth, qint64 maxPiece) : m_maxDepth(maxDepth), m_maxPiece(maxPiece) {}

    // Looks over the next bytes of the text (the bytes of one text are fed
    // in order). False once the text nests deeper than maxDepth, or a
    // piece, or the tags open at once, are longer than maxPiece. Text that
    // is not well-formed counts as within: the reader that reads it next
    // says what is wrong. With `more` (further bytes follow), a piece these
    // bytes leave unclosed is not looked over yet: *used says how many
    // bytes were, and the others are fed again with those that follow.
    // Without it every byte is looked over.
    bool feed(const char *begin, const char *end, bool more = false, qint64 *used = nullptr);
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
    // Where it is not closed: p when more bytes follow, else end.
    const char *pieceEnd(const char *p, const char *end, const char *close, int n, bool more);

    int m_maxDepth;
    qint64 m_maxPiece;
    QVector<qint64> m_open; // lengths of the open start tags
    qint64 m_openBytes = 0;
    Problem m_problem = None;
};

// The device the XML reader reads a part through: pieces of it in memory
// first, then what `more` gives as the part is unpacked. Every byte is
// looked over by an XmlShapeCheck before the reader gets it, so the reader
// never holds more than the check allows; once the check or `more` fails,
// the reader gets no more bytes (and stops on a document cut short).
class XmlPartDevice : public QIODevice
{
public:
    // The next bytes of the part, at most max, into data: 0 at its end, -1
    // when it cannot be read on.
    using Source = std::function<qint64(char *data, qint64 max)>;

    XmlPartDevice(int maxDepth, qint64 maxPiece, const Source &more = Source());
    void addPiece(const QByteArray &bytes) { m_pieces.append(bytes); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    // Whether the reader got no more bytes because `more` failed (the
    // check's problem() tells when the check stopped them).
    bool sourceFailed() const { return m_sourceFailed; }
    const XmlShapeCheck &check() const { return m_check; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool fill();

    XmlShapeCheck m_check;
    Source m_more;
    QList<QByteArray> m_pieces;
    QByteArray m_pending; // bytes not looked over yet: a piece not closed
    QByteArray m_ready;   // looked over, for the reader
    qint64 m_readyAt = 0;
    bool m_end = false;
    bool m_sourceFailed = false;
};

} // namespace QXlsx

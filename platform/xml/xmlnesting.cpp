/*
 * Walks the text with a streaming reader, counting open elements; a parse error ends the loop
 * early and returns true.
 */
#include "xmlnesting.h"

#include <QXmlStreamReader>

bool xmlNestingWithin(const QByteArray &xml, int maxDepth)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

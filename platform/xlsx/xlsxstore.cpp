#include "xlsxstore.h"

#include <cstring>

namespace QXlsx {

quint32 TextPool::add(const QChar *text, int length)
{
    Q_ASSERT(length >= 0 && length <= maxLength);
    // A text never spans two blocks: a new block when it does not fit.
    if (m_used + quint32(length) + 1 > kBlockSize) {
        m_blocks.emplace_back(new char16_t[kBlockSize]);
        m_used = 0;
    }
    const quint32 offset = (quint32(m_blocks.size() - 1) << kBlockBits) | m_used;
    char16_t *dst = m_blocks.back().get() + m_used;
    dst[0] = char16_t(length);
    if (length > 0)
        memcpy(dst + 1, text, size_t(length) * sizeof(char16_t));
    m_used += quint32(length) + 1;
    m_held += length + 1;
    return offset;
}

} // namespace QXlsx

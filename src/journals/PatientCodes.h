#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

// A value for each patient code met. Codes written as plain numbers (as the practice allocates them) are
// found by their number, any other code by its text; a code not met yet reads as a new T.
template <typename T> class CodeTable {
public:
    explicit CodeTable(qsizetype expectedCodes = 0) : m_numberedBelow(std::max<qsizetype>(4 * expectedCodes, 65536)) {}

    T &operator[](QByteArrayView code) {
        const qsizetype number = numberOf(code);
        if (number >= 0) {
            if (number >= qsizetype(m_byNumber.size()))
                m_byNumber.resize(size_t(std::max(number + 1, 2 * qsizetype(m_byNumber.size()))));
            return m_byNumber[size_t(number)];
        }
        return m_byText[std::string(code.data(), size_t(code.size()))];
    }

    // The value of a code met, or nothing.
    const T *find(QByteArrayView code) const {
        const qsizetype number = numberOf(code);
        if (number >= 0)
            return number < qsizetype(m_byNumber.size()) ? &m_byNumber[size_t(number)] : nullptr;
        const auto found = m_byText.find(std::string(code.data(), size_t(code.size())));
        return found == m_byText.end() ? nullptr : &found->second;
    }

private:
    // The number a code is found by, or -1 for a code found by its text.
    qsizetype numberOf(QByteArrayView code) const {
        qsizetype number = 0;
        bool plain = !code.isEmpty() && code.size() <= 9 && code.front() != '0';
        for (qsizetype i = 0; plain && i < code.size(); ++i) {
            plain = code[i] >= '0' && code[i] <= '9';
            number = number * 10 + (code[i] - '0');
        }
        return plain && number < m_numberedBelow ? number : -1;
    }

    qsizetype m_numberedBelow;
    std::vector<T> m_byNumber;
    std::unordered_map<std::string, T> m_byText;
};

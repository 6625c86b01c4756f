#pragma once
// Splitting of ";"-separated value lists, as the client's configuration holds them.
#include <string>
#include <vector>

// Appends every piece of text between separators to out, in order (empty
// pieces included). An empty text or separator appends the text as it is,
// when it is not empty.
void Kiro_ParseValueParamToVector(const std::wstring& text, std::vector<std::wstring>& out,
                                  const std::wstring& separator);

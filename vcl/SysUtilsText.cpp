#include "vcl/SysUtils.h"

namespace vcl {

namespace {

char LowerChar(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }
char UpperChar(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

}  // namespace

bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (LowerChar(A[I]) != LowerChar(B[I])) return false;
  return true;
}

std::string UpperCase(std::string S) {
  for (char& C : S) C = UpperChar(C);
  return S;
}

int CompareText(std::string_view A, std::string_view B) {
  for (std::size_t I = 0; I < A.size() && I < B.size(); ++I) {
    auto X = static_cast<unsigned char>(LowerChar(A[I]));
    auto Y = static_cast<unsigned char>(LowerChar(B[I]));
    if (X != Y) return X < Y ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : A.size() < B.size() ? -1 : 1;
}

std::string LowerCase(std::string S) {
  for (char& C : S) C = LowerChar(C);
  return S;
}

}  // namespace vcl

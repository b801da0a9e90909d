#include "vcl/Resources.h"

#include <map>
#include <utility>

#include "vcl/TypInfo.h"

namespace vcl {

namespace {

struct TResourceKey {
  HINSTANCE Instance;
  std::string Name;  // upper case: resource names do not depend on case

  friend bool operator<(const TResourceKey& A, const TResourceKey& B) {
    return std::less<HINSTANCE>()(A.Instance, B.Instance) ||
           (A.Instance == B.Instance && A.Name < B.Name);
  }
};

std::map<TResourceKey, std::string>& Table() {
  static std::map<TResourceKey, std::string> T;
  return T;
}

}  // namespace

void RegisterResource(HINSTANCE Instance, const std::string& Name, std::string_view Data) {
  Table()[TResourceKey{Instance, UpperCase(Name)}] = std::string(Data);
}

void UnregisterResources(HINSTANCE Instance) {
  std::erase_if(Table(), [&](const auto& Entry) { return Entry.first.Instance == Instance; });
}

void UnregisterResource(HINSTANCE Instance, const std::string& Name) {
  Table().erase(TResourceKey{Instance, UpperCase(Name)});
}

const std::string* FindResource(HINSTANCE Instance, const std::string& Name) {
  std::string Key = UpperCase(Name);
  if (Instance) {
    auto It = Table().find(TResourceKey{Instance, Key});
    return It == Table().end() ? nullptr : &It->second;
  }
  for (const auto& [K, Data] : Table())
    if (K.Name == Key) return &Data;
  return nullptr;
}

const std::string& ResourceData(HINSTANCE Instance, const std::string& Name) {
  if (const std::string* Data = FindResource(Instance, Name)) return *Data;
  throw EResNotFound("Resource " + Name + " not found");
}

TResourceRegistration::TResourceRegistration(HINSTANCE Instance, std::string Name,
                                             std::string_view Data)
    : FInstance(Instance), FName(std::move(Name)) {
  RegisterResource(FInstance, FName, Data);
}

TResourceRegistration::~TResourceRegistration() { UnregisterResource(FInstance, FName); }

}  // namespace vcl

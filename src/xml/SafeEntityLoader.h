#pragma once
// Guards every external resource that libxml2 may try to open while this
// layer reads an XML file or a schema. Inside a guarded scope nothing outside
// is loaded (no network, no external entities, no external DTD subsets), except
// local schema files while a schema is being read. Outside our scopes the
// library's previous loader is used unchanged, so other parts of the program
// that read their own files with libxml2 are not affected.
namespace vx {

class SafeEntityLoader {
public:
    enum class Mode { RefuseAll, LocalSchemaFiles };

    // Installs the loader once per process (also initialises libxml2 and
    // gives it the Windows-1252 converter, core/Win1252Chunks).
    static void install();

    // While an object lives, this thread's libxml2 work runs under `mode`.
    class Scope {
    public:
        explicit Scope(Mode mode);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int previous_;
    };
};

} // namespace vx

#pragma once
// Registers the save record's reader and writer with the serializer. The app adds Initialize as
// its first start function, so it runs once before the first scene loads.

class Startup {
public:
    // Set by the first Initialize(); later calls then do nothing.
    static inline bool serializerRegistered = false;

    // Makes the serializer's default options the standard ones with a composite lookup of
    // GeneratedResolver, then the standard lookup. Without it DataSave has no formatter:
    // DataSerializer::Save logs that and writes nothing, DataSerializer::Load raises.
    static void Initialize();
};

-- The scripts' own persisted records, by storage key.
DataStorage = { parts = {} }
function DataStorage:GetPart(key) return self.parts[key] end
function DataStorage:AddPart(key, part) self.parts[key] = part end

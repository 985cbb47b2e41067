#pragma once

class QWidget;

// What the small windows may ask of the main window, and no more: they are shown over it and
// lock it, and after a save they have it list its catalogue or its lists again.
class CatalogueHost {
public:
    // The window they are centred over and that they lock while open.
    virtual QWidget& HostWindow() = 0;
    // Lists the catalogue again with the selected row kept, its item read again.
    virtual void RefreshCatalogueKeepingItem() = 0;
    // The lists built from the message files are built again (proto.msg was saved).
    virtual void RebuildMessageLists() = 0;
    // Lists the catalogue again.
    virtual void RefreshCatalogue() = 0;

protected:
    ~CatalogueHost() = default;
};

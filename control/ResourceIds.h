// Resource identifiers of TKVoxlet3.dll.
#pragma once

#define IDB_TOOLBOX 101            // bitmap named by ToolboxBitmap32 in the registration
#define IDR_REGISTRATION 102       // the registration script (type REGISTRY)
#define IDI_CONTROL 201            // the picture the control draws
#define IDD_DOWNLOAD_PROGRESS 203  // the progress window of folder downloads
#define IDC_DOWNLOAD_STATUS 201    // its status text

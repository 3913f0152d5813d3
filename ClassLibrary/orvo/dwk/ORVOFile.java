package orvo.dwk;

import java.io.File;

/** The window toolkit's file name: a File whose directory test and listing are the toolkit's natives. */
public class ORVOFile extends File {
    private static final long serialVersionUID = 1L;

    public ORVOFile(String path) {
        super(path);
    }

    public ORVOFile(String parent, String child) {
        super(parent, child);
    }

    private native boolean isDirectoryNativeORVO();

    private native String[] listNativeORVO();

    public boolean isDirectory() {
        return isDirectoryNativeORVO();
    }

    /** The names in the directory (an empty array for an empty one); null for anything else. */
    public String[] list() {
        String[] names = listNativeORVO();
        if (names == null && isDirectoryNativeORVO()) {
            return new String[0];
        }
        return names;
    }
}

package orvo.awt;

import java.io.ByteArrayOutputStream;

/** Hooks the virtual machine's diagnostics call into the windowing toolkit. */
public final class Desktop {
    private Desktop() {
    }

    /**
     * Writes a description of the toolkit's live components for a diagnostic dump. This
     * library has no windowing toolkit, so there is never a component to describe.
     */
    static void dumpAWTComponentInformation(ByteArrayOutputStream out) {
        byte[] text = "No AWT components.\n".getBytes();
        out.write(text, 0, text.length);
    }
}

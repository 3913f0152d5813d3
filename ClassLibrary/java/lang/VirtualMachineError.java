package java.lang;

/**
 * The virtual machine is broken or out of resources. Not abstract here: the virtual
 * machine raises it directly for an instruction it cannot execute.
 */
public class VirtualMachineError extends Error {
    public VirtualMachineError() {
    }

    public VirtualMachineError(String message) {
        super(message);
    }
}
